#pragma once

#include <QAccessibleWidget>

namespace drevik::components {

class DVIconButton;

// An icon-only button: a push button (a toggle when checkable) named by its accessible name.
class DVIconButtonAccessible : public QAccessibleWidget {
public:
    explicit DVIconButtonAccessible(DVIconButton* button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

}  // namespace drevik::components
