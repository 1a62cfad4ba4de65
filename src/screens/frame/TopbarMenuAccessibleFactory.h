#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace drevik::screens {

// The user's menu reaches screen readers as a menu of menu items, not as a panel of buttons.
QAccessibleInterface* topbarMenuAccessibleFactory(const QString& className, QObject* object);

// Installs the factory above once for the process.
void ensureTopbarMenuAccessible();

}  // namespace drevik::screens
