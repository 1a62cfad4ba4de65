#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

namespace drevik::test {

// How many children the accessible interface of each widget under a screen says it has, read at
// one moment; asked again later, as a screen reader walking the tree does while the screen
// changes under it. The toolkit's adaptor hands any index it is asked for (it only refuses
// negative ones) to the interface, so an interface that answers an index past its children with
// anything but nothing lets any accessibility client crash the client.
class AccessibleChildCounts {
public:
    explicit AccessibleChildCounts(QWidget* screen) {
        QList<QWidget*> widgets = screen->findChildren<QWidget*>();
        widgets.prepend(screen);
        for (QWidget* widget : widgets) {
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget)) {
                counted_.append({widget, accessible->childCount(), describe(widget)});
            }
        }
    }

    // Each widget still there whose interface answers with something an index it does not hold:
    // -1, the count read before and one well past it, unless it holds that many now (a page
    // that loaded meanwhile). Empty when every one answers nothing.
    QStringList answersOutOfRange() const {
        QStringList faults;
        for (const Counted& counted : counted_) {
            if (!counted.widget) {
                continue;
            }
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(counted.widget.data());
            if (!accessible) {
                continue;
            }
            for (int index : {-1, counted.count, counted.count + 5}) {
                // Asked of every one, so that a read outside memory shows under the sanitizer.
                QAccessibleInterface* child = accessible->child(index);
                if (child && (index < 0 || index >= accessible->childCount()) &&
                    !answersAMadeUpChild(counted.widget)) {
                    faults.append(QStringLiteral("%1 answers child %2 of %3")
                                      .arg(counted.what)
                                      .arg(index)
                                      .arg(counted.count));
                }
            }
        }
        return faults;
    }

private:
    // Left to the toolkit, as they read nothing outside memory: an item view answers an index
    // past its cells with a header cell made up for it, a tool button answers 0 with its menu.
    static bool answersAMadeUpChild(const QWidget* widget) {
        return qobject_cast<const QAbstractItemView*>(widget) ||
               qobject_cast<const QToolButton*>(widget);
    }

    struct Counted {
        QPointer<QWidget> widget;
        int count = 0;
        QString what;
    };

    static QString describe(const QWidget* widget) {
        const QString name = widget->objectName();
        return QLatin1String(widget->metaObject()->className()) +
               (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
    }

    QList<Counted> counted_;
};

}  // namespace drevik::test
