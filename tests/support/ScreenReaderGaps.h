#pragma once

#include <QAccessible>
#include <QMetaEnum>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "support/AccessibleChildCounts.h"
#include "support/AccessibleNames.h"

namespace drevik::test {

namespace detail {

// Roles the Linux accessibility bus knows only as "unknown": a screen reader cannot say what the
// thing is.
inline bool reachesTheBusAsUnknown(QAccessible::Role role) {
    switch (role) {
        case QAccessible::NoRole:
        case QAccessible::Indicator:
        case QAccessible::Clock:
        case QAccessible::Grip:
        case QAccessible::Sound:
        case QAccessible::Cursor:
        case QAccessible::Caret:
        case QAccessible::UserRole:
            return true;
        default:
            return false;
    }
}

// Roles that say nothing about what a focused thing does: blank space or a bare container
// ("filler" on the bus).
inline bool saysNothing(QAccessible::Role role) {
    return reachesTheBusAsUnknown(role) || role == QAccessible::Client ||
           role == QAccessible::Whitespace;
}

inline QString roleName(QAccessible::Role role) {
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return QLatin1String(key ? key : "unknown role");
}

inline QString describe(const QObject* object) {
    if (!object) {
        return QStringLiteral("cell");
    }
    const QString name = object->objectName();
    return QLatin1String(object->metaObject()->className()) +
           (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

inline void collectUnknownRoles(QAccessibleInterface* node, QSet<QAccessibleInterface*>& seen,
                                QStringList& gaps) {
    if (!node || !node->isValid() || seen.contains(node) || node->state().invisible) {
        return;
    }
    seen.insert(node);
    if (reachesTheBusAsUnknown(node->role())) {
        gaps.append(QStringLiteral("%1 reaches screen readers as an unknown thing (%2)")
                        .arg(describe(node->object()), roleName(node->role())));
    }
    for (int i = 0; i < node->childCount(); ++i) {
        collectUnknownRoles(node->child(i), seen, gaps);
    }
}

}  // namespace detail

// Everything on a built screen that a screen reader user could not make sense of: a control
// (also one inside a table cell) without a name, a place Tab stops at that has no role saying
// what it does or no name, anything whose role reaches the bus as unknown, and any interface that
// answers a child index it does not hold with something. Empty when the screen passes. Call it
// on each screen a widget test builds, once it shows.
inline QStringList screenReaderGaps(QWidget* screen) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(screen);
    QStringList gaps = unnamedControls(root);
    QSet<QAccessibleInterface*> seen;
    detail::collectUnknownRoles(root, seen, gaps);

    QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    widgets.prepend(screen);
    for (QWidget* widget : widgets) {
        const bool tabStop = (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
                             widget->isVisible() && widget->isEnabled();
        if (!tabStop) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || detail::saysNothing(accessible->role())) {
            gaps.append(QStringLiteral("%1 takes the focus but has no role that says what it does")
                            .arg(detail::describe(widget)));
        } else if (accessible->text(QAccessible::Name).trimmed().isEmpty()) {
            gaps.append(QStringLiteral("%1 (%2) takes the focus but has no name")
                            .arg(detail::describe(widget), detail::roleName(accessible->role())));
        }
    }
    gaps += AccessibleChildCounts(screen).answersOutOfRange();
    gaps.removeDuplicates();
    return gaps;
}

}  // namespace drevik::test
