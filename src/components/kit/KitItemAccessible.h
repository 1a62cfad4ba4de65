#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>

namespace drevik::components {

// A part of a control that has no widget of its own (a tab, a menu's action): pressed by its
// press action, with no children and no text a reader can set unless a part says otherwise.
class KitItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    QObject* object() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
};

}  // namespace drevik::components
