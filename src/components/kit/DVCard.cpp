/*
 * Holds one widget in a fixed-width card and paints the card behind it. The layout margins and the
 * painted border both come from kBorderWidth, so content and border stay apart if it changes.
 */
#include "components/kit/DVCard.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "components/kit/KitColours.h"
#include "components/kit/KitSetup.h"

namespace drevik::components {

DVCard::DVCard(QWidget* content, int width, std::optional<int> height, QWidget* parent)
    : QWidget(parent), content_(content) {
    ensureKitReady();
    auto* layout = new QVBoxLayout(this);
    // The border is inside the box; keep the content clear of it.
    const int inset = int(kBorderWidth);
    layout->setContentsMargins(inset, inset, inset, inset);
    // Adding it to the layout makes the card its parent, which is how ownership passes.
    layout->addWidget(content);
    setFixedWidth(width);
    if (height) {
        setFixedHeight(*height);
    } else {
        // Fixed both ways makes the owner's layout follow sizeHint().
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

QSize DVCard::sizeHint() const {
    // setFixedHeight() makes the two limits equal, which is how a given height is recognised
    // without a field for it.
    if (minimumHeight() == maximumHeight()) {
        return {width(), minimumHeight()};
    }
    return {minimumWidth(), layout()->totalHeightForWidth(minimumWidth())};
}

QSize DVCard::minimumSizeHint() const {
    return sizeHint();
}

void DVCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = kBorderWidth / 2;
    QPainterPath card;
    // The path runs 1 pixel in, so the 2-pixel stroke fills just the strip the margins leave free.
    card.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), kRadius, kRadius);
    painter.fillPath(card, colours::white);
    painter.strokePath(card, QPen(colours::cardBorder, kBorderWidth));
}

}  // namespace drevik::components
