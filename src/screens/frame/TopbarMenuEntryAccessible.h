#pragma once

#include <QAccessibleWidget>

namespace drevik::screens {

class TopbarMenuEntry;

// An entry of the user's menu as screen readers meet it: a menu item of the menu, named by its
// text, chosen by the press action.
class TopbarMenuEntryAccessible : public QAccessibleWidget {
public:
    explicit TopbarMenuEntryAccessible(TopbarMenuEntry* entry);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TopbarMenuEntry* entry() const;
};

}  // namespace drevik::screens
