#pragma once

#include <QAbstractTableModel>

#include <optional>

#include "providers/ActionLogsController.h"

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens::logs {

// The action log's rows as the controller orders and filters them; cells are formatted when
// drawn, so a new order costs one reset.
class ActionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        timestamp,
        action,
        route,
        mode,
        user,
        dataSource,
        filter,
        changes,
        details,
        count
    };

    ActionTableModel(providers::AppContext& context, const providers::ActionLogsController& logs,
                     QObject* parent = nullptr);
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The sort column of a header, when it sorts.
    static std::optional<exchange::ActionSortColumn> sortColumnOf(int section);
    QString cellText(const models::ActionLog& entry, int column) const;
    QStringList csvHeader() const;
    QStringList csvRow(int position) const;

private:
    providers::AppContext& context_;
    const providers::ActionLogsController& logs_;
    int rows_ = 0;
};

}  // namespace drevik::screens::logs
