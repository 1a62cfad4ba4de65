#pragma once

#include <QAccessibleWidget>

namespace drevik::components {

// The header row of a data table while it has the keyboard: named by the column the keyboard is
// on, described by the way the table is sorted by it, if it is; pressing it sorts by that column.
class DVDataTableHeaderAccessible : public QAccessibleWidget {
public:
    explicit DVDataTableHeaderAccessible(QWidget* header);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

}  // namespace drevik::components
