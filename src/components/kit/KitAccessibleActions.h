#pragma once

#include <QString>
#include <QStringList>

namespace drevik::components {

// The actions a screen reader is offered: the toolkit's own (such as focus) with `action` first.
inline QStringList withAction(QStringList names, const QString& action) {
    if (!names.contains(action)) {
        names.prepend(action);
    }
    return names;
}

}  // namespace drevik::components
