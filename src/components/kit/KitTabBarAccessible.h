#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QTabBar;

namespace drevik::components {

// A row of tabs: its tabs, then its scroll buttons. Stands in for the toolkit's own interface,
// which answers a negative index with a tab that does not exist.
class KitTabBarAccessible : public QAccessibleWidget {
public:
    explicit KitTabBarAccessible(QTabBar* bar);
    ~KitTabBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;

private:
    QTabBar* bar() const;
    QList<QWidget*> scrollButtons() const;

    mutable QHash<int, QAccessible::Id> tabs_;
};

}  // namespace drevik::components
