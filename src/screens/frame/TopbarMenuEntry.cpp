/*
 * Draws one menu entry by hand: an icon, a text shortened to fit and, for entries that lead
 * outside, a small mark after the text. QAbstractButton supplies the text, the pressed state and
 * the clicked signal; this class adds the hover state, which with focus and pressing decides the
 * background, and lets Return and Enter click as well.
 */
#include "screens/frame/TopbarMenuEntry.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include "components/kit/DVIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"

namespace drevik::screens {

namespace {
constexpr int kEntrySidePadding = 20;
constexpr int kEntryIconSize = 20;
constexpr int kEntryGap = 14;
constexpr int kMarkSize = 14;
}  // namespace

TopbarMenuEntry::TopbarMenuEntry(components::MaterialIcon icon, QColor colour, bool outsideLink,
                                 QWidget* parent)
    : QAbstractButton(parent), icon_(icon), colour_(colour), outsideLink_(outsideLink) {
    components::ensureKitReady();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kHeight);
}

QSize TopbarMenuEntry::sizeHint() const {
    const QFontMetrics metrics(components::KitFonts::text(14, QFont::Medium));
    // The mark's room is counted whether or not the entry has one: 20 + 20 + 14 + text + 14 + 14 +
    // 20, so 102 plus the text's width.
    return {kEntrySidePadding + kEntryIconSize + kEntryGap + metrics.horizontalAdvance(text()) +
                kEntryGap + kMarkSize + kEntrySidePadding,
            kHeight};
}

void TopbarMenuEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Focus is tinted like hovering, so the keyboard position can be seen; pressing tints more
    // strongly.
    if (hovered_ || hasFocus() || isDown()) {
        painter.fillRect(rect(), components::colours::withAlpha(components::colours::navy,
                                                                isDown() ? 0x1A : 0x0D));
    }
    const qreal iconTop = (height() - kEntryIconSize) / 2.0;
    components::DVIcon(icon_, kEntryIconSize, colour_)
        .paint(painter, QRectF(kEntrySidePadding, iconTop, kEntryIconSize, kEntryIconSize));
    const int textLeft = kEntrySidePadding + kEntryIconSize + kEntryGap;
    int textRight = width() - kEntrySidePadding;
    if (outsideLink_) {
        // In an entry 260 wide the text starts at 54 and may run to 240, or to 212 with a mark.
        // After a text that fills its box the mark ends at 212 + 6 + 14 = 232, still clear of the
        // side padding.
        textRight -= kMarkSize + kEntryGap;
    }
    const QFont font = components::KitFonts::text(14, QFont::Medium);
    painter.setFont(font);
    painter.setPen(colour_);
    const QRect textBox(textLeft, 0, textRight - textLeft, height());
    const QString shown = QFontMetrics(font).elidedText(text(), Qt::ElideRight, textBox.width());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (outsideLink_) {
        // The mark follows the text so it reads as part of the entry, not as a second control.
        const int markLeft = textLeft + QFontMetrics(font).horizontalAdvance(shown) + 6;
        components::DVIcon(components::MaterialIcon::openInNew, kMarkSize,
                           components::colours::disabledGrey)
            .paint(painter, QRectF(markLeft, (height() - kMarkSize) / 2.0, kMarkSize, kMarkSize));
    }
}

void TopbarMenuEntry::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TopbarMenuEntry::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TopbarMenuEntry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked as a mouse click does; returning keeps the base class from
        // handling the key as well.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace drevik::screens
