/*
 * Draws one navigation button by hand from its item, its selected flag and how it got the focus,
 * leaving click handling to QAbstractButton. Each setter stores the new state and asks for a
 * repaint, and paintEvent reads everything from those fields. Selection is a flag of its own, not
 * the button's checked state, so a click alone never changes it.
 */
#include "screens/frame/DVSidebarEntry.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "components/kit/KitAssets.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"

namespace drevik::screens {

namespace {
constexpr int kIconTop = 10;
constexpr int kDotSize = 10;
constexpr int kBarWidth = 2;
constexpr int kBarHeight = 42;
}  // namespace

DVSidebarEntry::DVSidebarEntry(NavItem item, QWidget* parent)
    : QAbstractButton(parent), item_(std::move(item)) {
    components::ensureKitReady();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kWidth, kHeight);
    setCheckable(false);
    // The painting uses item_.label; the button's text is kept equal to it because Qt offers that
    // text to assistive tools as the name.
    setText(item_.label);
}

void DVSidebarEntry::setItem(const NavItem& item) {
    // Equal items return early, so refreshing the whole list does not repaint entries that stayed
    // the same.
    if (item == item_) {
        return;
    }
    item_ = item;
    setText(item_.label);
    update();
}

void DVSidebarEntry::setSelected(bool selected) {
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    update();
    QAccessible::State state;
    // In a state change event the set bit names the state that changed, not its new value, so it
    // is true on deselection too.
    state.selected = true;
    QAccessibleStateChangeEvent event(this, state);
    QAccessible::updateAccessibility(&event);
}

QSize DVSidebarEntry::sizeHint() const {
    return {kWidth, kHeight};
}

void DVSidebarEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour =
        selected_ ? components::colours::sidebarSelected : components::colours::sidebarIdle;
    if (selected_) {
        // The bar is centred vertically: (65 - 42) / 2 leaves 11.5 above and below.
        painter.fillRect(QRectF(0, (height() - kBarHeight) / 2.0, kBarWidth, kBarHeight),
                         components::colours::sidebarSelected);
    }
    // The ring appears only for focus that came by Tab or Backtab, so a mouse click does not draw
    // it.
    if (keyboardFocus_) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(rect()).adjusted(4, 1, -3, -1), 8, 8);
        painter.strokePath(ring, QPen(components::colours::focusRing, 2));
    }
    // In the 62-wide entry the icon spans 16 to 46 across and 10 to 40 down, so the label below
    // starts at 44.
    const QRectF icon((width() - kIconSize) / 2.0, kIconTop, kIconSize, kIconSize);
    const QPixmap picture = components::KitAssets::render(item_.icon, QSize(kIconSize, kIconSize),
                                                          devicePixelRatioF(), colour);
    painter.drawPixmap(icon.topLeft(), picture);
    if (item_.isActive) {
        // The dot is centred on the icon's right edge, from 41 to 51, and ends 1 below its bottom
        // edge.
        const QRectF dot(icon.right() - kDotSize / 2.0, icon.bottom() - kDotSize + 1, kDotSize,
                         kDotSize);
        // An outline in the background colour sets the dot apart from the icon beneath it.
        painter.setPen(QPen(components::colours::sidebarBackground, 2));
        painter.setBrush(components::colours::cyan);
        painter.drawEllipse(dot);
    }
    painter.setPen(colour);
    painter.setFont(components::KitFonts::text(10, QFont::Bold));
    painter.drawText(QRectF(0, icon.bottom() + 4, width(), 16), Qt::AlignHCenter | Qt::AlignTop,
                     item_.label);
}

void DVSidebarEntry::keyPressEvent(QKeyEvent* event) {
    // Return and Enter click at once on the press; other keys, Space among them, keep the base
    // class's handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DVSidebarEntry::focusInEvent(QFocusEvent* event) {
    // Each focus gain decides afresh, so focus regained by switching back to the window shows no
    // ring even if Tab first brought it here.
    keyboardFocus_ =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void DVSidebarEntry::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

}  // namespace drevik::screens
