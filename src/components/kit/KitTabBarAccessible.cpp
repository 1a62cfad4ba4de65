/*
 * Numbers the tabs first and the bar's direct child widgets after them: with 4 tabs and 2 buttons
 * the indexes run from 0 to 5. Tab interfaces are made on demand, registered with Qt and
 * remembered by id in a table keyed by position, which child(), indexOfChild() and the destructor
 * share.
 */
#include "components/kit/KitTabBarAccessible.h"

#include <QTabBar>

#include "components/kit/KitTabAccessible.h"

namespace drevik::components {

KitTabBarAccessible::KitTabBarAccessible(QTabBar* bar)
    : QAccessibleWidget(bar, QAccessible::PageTabList) {}

KitTabBarAccessible::~KitTabBarAccessible() {
    // A tab's interface has no object() whose end would make Qt drop it, so the registered ones
    // must be released here.
    for (const QAccessible::Id id : std::as_const(tabs_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QTabBar* KitTabBarAccessible::bar() const {
    return static_cast<QTabBar*>(widget());
}

QList<QWidget*> KitTabBarAccessible::scrollButtons() const {
    return bar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

int KitTabBarAccessible::childCount() const {
    return bar()->count() + int(scrollButtons().size());
}

QAccessibleInterface* KitTabBarAccessible::child(int index) const {
    const int tabs = bar()->count();
    if (index < 0) {
        return nullptr;
    }
    if (index >= tabs) {
        const QList<QWidget*> buttons = scrollButtons();
        return index - tabs < buttons.size()
                   ? QAccessible::queryAccessibleInterface(buttons.at(index - tabs))
                   : nullptr;
    }
    // A position not asked for before yields id 0, under which Qt holds no interface, so a new one
    // is made below.
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(tabs_.value(index))) {
        return known;
    }
    auto* made = new KitTabAccessible(bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

int KitTabBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) {
        return -1;
    }
    // Tabs return null from object(), so a child that has one can only be a button or a stranger,
    // which gets -1.
    if (child->object()) {
        const int button = int(scrollButtons().indexOf(qobject_cast<QWidget*>(child->object())));
        return button < 0 ? -1 : bar()->count() + button;
    }
    for (auto known = tabs_.constBegin(); known != tabs_.constEnd(); ++known) {
        if (QAccessible::accessibleInterface(known.value()) == child) {
            // Entries outlive the tabs they were made for, so a position past the present count is
            // not reported as a child.
            return known.key() < bar()->count() ? known.key() : -1;
        }
    }
    return -1;
}

QString KitTabBarAccessible::text(QAccessible::Text t) const {
    const QString text = QAccessibleWidget::text(t);
    if (!text.isEmpty() || t != QAccessible::Name) {
        return text;
    }
    return bar()->tabText(bar()->currentIndex());
}

}  // namespace drevik::components
