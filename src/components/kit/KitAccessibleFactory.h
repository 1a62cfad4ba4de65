#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace drevik::components {

// Gives each custom-painted control of the kit the interface through which screen readers find
// its role, its text and its actions.
QAccessibleInterface* kitAccessibleFactory(const QString& className, QObject* object);

}  // namespace drevik::components
