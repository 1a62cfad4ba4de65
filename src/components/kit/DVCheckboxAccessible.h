#pragma once

#include <QAccessibleWidget>

namespace drevik::components {

class DVCheckbox;

// A DVCheckbox: a check box with its checked state; pressing or toggling flips it.
class DVCheckboxAccessible : public QAccessibleWidget {
public:
    explicit DVCheckboxAccessible(DVCheckbox* box);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

}  // namespace drevik::components
