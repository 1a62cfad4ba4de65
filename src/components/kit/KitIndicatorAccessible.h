#pragma once

#include <QAccessibleWidget>

namespace drevik::components {

// Something that only shows a state: the status dot and the loading icon. Busy while turning.
class KitIndicatorAccessible : public QAccessibleWidget {
public:
    KitIndicatorAccessible(QWidget* widget, QAccessible::Role role);

    QAccessible::State state() const override;
};

}  // namespace drevik::components
