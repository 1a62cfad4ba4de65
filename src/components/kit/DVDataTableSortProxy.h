#pragma once

#include <QSortFilterProxyModel>

namespace drevik::components {

// Orders rows by the text of their cells in the sort column, trimmed and lower-cased, compared as
// plain strings. Sorting happens only when asked (a header click or a change in the number of
// rows), so cells that change in place keep their rows where they are.
class DVDataTableSortProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit DVDataTableSortProxy(QObject* parent = nullptr);

    static QString sortKey(const QString& text) { return text.trimmed().toLower(); }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace drevik::components
