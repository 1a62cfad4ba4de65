#pragma once

#include <QPointer>

#include "components/kit/KitItemAccessible.h"

class QTabBar;

namespace drevik::components {

// One tab of a row of tabs, by its position: named by its text, selected while current, and
// made current by its press action.
class KitTabAccessible : public KitItemAccessible {
public:
    KitTabAccessible(QTabBar* bar, int index);

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QPointer<QTabBar> bar_;
    int index_;
};

}  // namespace drevik::components
