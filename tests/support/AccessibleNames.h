#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMetaEnum>
#include <QSet>
#include <QString>
#include <QStringList>

namespace drevik::test {

namespace detail {

// Worked by the user rather than only read. Kept apart from the client's own list on purpose:
// the check must not trust what it checks.
inline bool isWorked(QAccessibleInterface* node) {
    switch (node->role()) {
        case QAccessible::Button:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonDropGrid:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::Link:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::Dial:
        case QAccessible::PageTab:
        case QAccessible::MenuItem:
            return true;
        default:
            break;
    }
    // Anything else that can be pressed or toggled, such as a column name that sorts.
    if (QAccessibleActionInterface* actions = node->actionInterface()) {
        const QStringList names = actions->actionNames();
        return names.contains(QAccessibleActionInterface::pressAction()) ||
               names.contains(QAccessibleActionInterface::toggleAction());
    }
    return false;
}

inline void collectUnnamed(QAccessibleInterface* node, const QString& path,
                           QSet<QAccessibleInterface*>& seen, QStringList& unnamed) {
    if (!node || !node->isValid() || seen.contains(node) || node->state().invisible) {
        return;
    }
    seen.insert(node);
    if (isWorked(node) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role());
        const char* kind = node->object() ? node->object()->metaObject()->className() : "cell";
        unnamed.append(QStringLiteral("%1 (%2) at %3")
                           .arg(QLatin1String(role ? role : "control"), QLatin1String(kind), path));
    }
    for (int i = 0; i < node->childCount(); ++i) {
        collectUnnamed(node->child(i), path + QLatin1Char('/') + QString::number(i), seen, unnamed);
    }
}

}  // namespace detail

// The controls under `root` that a screen reader could not name: every shown button, check box,
// link, field or other thing that is worked, with an empty name, each given by its role and its
// path of child indexes from `root`. Empty when all are named.
inline QStringList unnamedControls(QAccessibleInterface* root) {
    QSet<QAccessibleInterface*> seen;
    QStringList unnamed;
    detail::collectUnnamed(root, QStringLiteral("root"), seen, unnamed);
    return unnamed;
}

}  // namespace drevik::test
