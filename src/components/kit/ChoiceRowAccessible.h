#pragma once

#include <QAccessibleWidget>

namespace drevik::components {

// A row of a choice list: a list item named by the text it shows, selected when it is the
// current choice; pressing it chooses it.
class ChoiceRowAccessible : public QAccessibleWidget {
public:
    explicit ChoiceRowAccessible(QWidget* row);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

}  // namespace drevik::components
