#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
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
                if (accessible->child(index) && (index < 0 || index >= accessible->childCount())) {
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
