/*
 * Lays out the shown parts of a row side by side when their preferred widths and the spacing fit,
 * and stacked otherwise. The size queries and setGeometry make that choice with the same test on
 * the width inside the margins, so the height Qt reserves matches the arrangement it then gets.
 * Hidden parts are left out everywhere, so they take neither room nor spacing.
 */
#include "screens/common/ToolBarRowLayout.h"

#include <QWidget>

#include <algorithm>

namespace drevik::screens {

ToolBarRowLayout::ToolBarRowLayout(QWidget* parent) : QLayout(parent) {}

ToolBarRowLayout::~ToolBarRowLayout() {
    // The layout owns its items, and takeAt returns null once the list is empty, which ends the
    // loop. Deleting a widget's item leaves the widget itself to its parent.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void ToolBarRowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int ToolBarRowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* ToolBarRowLayout::itemAt(int index) const {
    // Qt walks a layout by raising the index until it gets null, so an index out of range must
    // return null and not assert.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* ToolBarRowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QList<QLayoutItem*> ToolBarRowLayout::shownParts() const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        // An item reports itself empty when its widget is explicitly hidden.
        if (!item->isEmpty()) {
            shown.append(item);
        }
    }
    return shown;
}

int ToolBarRowLayout::lineWidth() const {
    const QList<QLayoutItem*> parts = shownParts();
    int width = 0;
    for (QLayoutItem* part : parts) {
        width += part->sizeHint().width();
    }
    // Spacing counts only between parts: widths 200 and 120 with spacing 8 give 328. The max keeps
    // an empty row at 0 instead of minus one spacing.
    return width + static_cast<int>(std::max<qsizetype>(0, parts.size() - 1)) * spacing();
}

int ToolBarRowLayout::partHeight(const QLayoutItem* part, int width) {
    // A part that wraps (the totals) grows in height when it gets less than its one-line width.
    if (part->hasHeightForWidth() && width < part->sizeHint().width()) {
        return std::max(part->heightForWidth(width), part->minimumSize().height());
    }
    return part->sizeHint().height();
}

bool ToolBarRowLayout::fitsOnOneLine(int width) const {
    return lineWidth() <= width;
}

QSize ToolBarRowLayout::sizeHint() const {
    int height = 0;
    for (QLayoutItem* part : shownParts()) {
        height = std::max(height, part->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {lineWidth() + margins.left() + margins.right(),
            height + margins.top() + margins.bottom()};
}

// The narrowest form is the stacked one, so the widest minimum decides the width, not the sum. The
// height is then the one needed at exactly that width.
QSize ToolBarRowLayout::minimumSize() const {
    int width = 0;
    for (QLayoutItem* part : shownParts()) {
        width = std::max(width, part->minimumSize().width());
    }
    // heightForWidth takes the outer width and removes the margins itself, so they are added back
    // before the call.
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(),
            heightForWidth(width + margins.left() + margins.right())};
}

int ToolBarRowLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const QList<QLayoutItem*> parts = shownParts();
    int height = 0;
    if (fitsOnOneLine(inner)) {
        for (QLayoutItem* part : parts) {
            height = std::max(height, part->sizeHint().height());
        }
    } else {
        for (QLayoutItem* part : parts) {
            // A stacked part gets no more than its preferred width, and less only when the bar is
            // narrower than that; then it may wrap and grow.
            height += partHeight(part, std::min(part->sizeHint().width(), inner));
        }
        height += static_cast<int>(std::max<qsizetype>(0, parts.size() - 1)) * spacing();
    }
    return height + margins.top() + margins.bottom();
}

void ToolBarRowLayout::setGeometry(const QRect& rect) {
    // The base class records the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> parts = shownParts();
    if (parts.isEmpty()) {
        return;
    }
    // A part shown alone gets the whole area, whichever of the two it is.
    if (parts.size() == 1) {
        parts.first()->setGeometry(inner);
        return;
    }
    QLayoutItem* leading = parts.at(0);
    QLayoutItem* trailing = parts.at(1);
    const QSize trailingHint = trailing->sizeHint();
    if (fitsOnOneLine(inner.width())) {
        // The trailing part keeps its preferred width and the leading part takes the rest. With
        // 400 inside, a trailing width of 120 and spacing 8, the leading part gets 272 and the
        // trailing part starts at 280. QRect's right() is the last pixel inside, hence the + 1.
        const int trailingWidth = trailingHint.width();
        leading->setGeometry(QRect(inner.left(), inner.top(),
                                   inner.width() - trailingWidth - spacing(), inner.height()));
        trailing->setGeometry(
            QRect(inner.right() - trailingWidth + 1, inner.top(), trailingWidth, inner.height()));
        return;
    }
    const int leadingHeight = partHeight(leading, inner.width());
    leading->setGeometry(QRect(inner.left(), inner.top(), inner.width(), leadingHeight));
    const int trailingWidth = std::min(trailingHint.width(), inner.width());
    const int top = inner.top() + leadingHeight + spacing();
    // The trailing part stays at the right edge and takes the height left below top, or the height
    // it needs if that is more.
    trailing->setGeometry(
        QRect(inner.right() - trailingWidth + 1, top, trailingWidth,
              std::max(partHeight(trailing, trailingWidth), inner.bottom() + 1 - top)));
}

}  // namespace drevik::screens
