/*
 * Gives the menu and its entries their own accessible interfaces, through a factory that Qt asks
 * by class name.
 */
#include "screens/frame/TopbarMenuAccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "screens/frame/TopbarMenu.h"
#include "screens/frame/TopbarMenuEntry.h"
#include "screens/frame/TopbarMenuEntryAccessible.h"

namespace drevik::screens {

QAccessibleInterface* topbarMenuAccessibleFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    // The name comes from the meta object, so it includes the namespace; the match is what makes
    // the static_cast valid.
    if (className == QLatin1String(TopbarMenuEntry::staticMetaObject.className())) {
        return new TopbarMenuEntryAccessible(static_cast<TopbarMenuEntry*>(widget));
    }
    if (className == QLatin1String(TopbarMenu::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::PopupMenu);
    }
    return nullptr;
}

void ensureTopbarMenuAccessible() {
    // A local static is initialised once, so repeated calls from menu constructors install one
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(topbarMenuAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace drevik::screens
