#pragma once

#include <QPointer>

#include "components/kit/KitItemAccessible.h"

class QAction;
class QMenu;

namespace drevik::components {

// One action of a pop-up menu: a menu item named by its text (a separator for separators), chosen
// by its press action; its sub-menu, when it has one, is its only child.
class KitMenuItemAccessible : public KitItemAccessible {
public:
    KitMenuItemAccessible(QMenu* menu, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

}  // namespace drevik::components
