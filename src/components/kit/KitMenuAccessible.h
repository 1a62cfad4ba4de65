#pragma once

#include <QAccessibleWidget>

class QAction;
class QMenu;

namespace drevik::components {

// A pop-up menu: its actions as menu items. Stands in for the toolkit's own interface, which
// answers a negative index with a pointer read from before its list of actions.
class KitMenuAccessible : public QAccessibleWidget {
public:
    explicit KitMenuAccessible(QMenu* menu);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    QMenu* menu() const;
    QAccessibleInterface* item(QAction* action) const;
};

}  // namespace drevik::components
