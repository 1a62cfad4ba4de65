/*
 * Shows one icon in a widget fixed to the icon's size, so that setting an icon of another size
 * also resizes the widget and the layout around it follows.
 */
#include "components/kit/DVIconWidget.h"

#include <QPainter>

#include "components/kit/KitSetup.h"

namespace drevik::components {

DVIconWidget::DVIconWidget(DVIcon icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    ensureKitReady();
    setFixedSize(icon.size(), icon.size());
}

void DVIconWidget::setIcon(const DVIcon& icon) {
    icon_ = icon;
    setFixedSize(icon.size(), icon.size());
    update();
}

QSize DVIconWidget::sizeHint() const {
    return {icon_.size(), icon_.size()};
}

void DVIconWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    icon_.paint(painter, rect());
}

}  // namespace drevik::components
