/*
 * Paints one table cell by asking the model index which kind of content it holds: a button icon, a
 * coloured tag or a list of text lines. The selection shade and the focus ring go down first, so
 * the content is drawn over them. Exactly one kind is drawn per cell, and a button wins over a
 * tag, a tag over lines. The delegate keeps no state of its own, so everything shown comes from
 * the index's roles and the style option.
 */
#include "screens/logs/LogCellDelegate.h"

#include <QPainter>
#include <QPainterPath>

#include "components/kit/DVIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "screens/logs/LogTable.h"

namespace drevik::screens::logs {

namespace {
constexpr int kPadding = 10;
constexpr int kTextSize = 13;
constexpr int kSmallSize = 11;

// Both the height measurement and the drawing in paint() take their font from here, so the
// centring holds only while the two calls see the same line. The style hint makes Qt fall back to
// another fixed-width family where none is called "monospace".
QFont lineFont(const CellLine& line) {
    QFont font = line.mono ? QFont(QStringLiteral("monospace"))
                           : components::KitFonts::text(line.small ? kSmallSize : kTextSize);
    if (line.mono) {
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(line.small ? kSmallSize : kTextSize);
    }
    font.setBold(line.bold);
    font.setItalic(line.italic);
    return font;
}
}  // namespace

void LogCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The view shares this painter between cells, so the pen, font and render hint set below must
    // be undone by the restore() at the end. An early return in between would leak them into the
    // next cell.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, components::colours::hoverShade);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(components::colours::focusRing, 2));
        // The pen is 2 px wide and centred on its path, so moving the rectangle in by 1 px keeps
        // the whole ring inside the cell.
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    const QRect box = option.rect.adjusted(kPadding, 4, -kPadding, -4);
    const QVariant button = index.data(roles::button);
    const QVariant tag = index.data(roles::tag);
    // A role the model does not answer yields an invalid QVariant, and that alone decides the
    // branch. The button's value is the icon's code as an int.
    if (button.isValid()) {
        const components::DVIcon icon(static_cast<components::MaterialIcon>(button.toInt()), 22,
                                      components::colours::selectedBlue);
        icon.paint(*painter, QRectF(box.center().x() - 14, box.center().y() - 14, 28, 28));
    } else if (tag.isValid()) {
        const auto value = tag.value<CellTag>();
        QFont font = components::KitFonts::text(kTextSize - 0.5, QFont::Bold);
        const QFontMetrics metrics(font);
        // Left padding 8, icon 16, gap 4, then the text and 10 on the right: a text 50 px wide
        // gives a pill of 88. The text's left offset of 28 further down is the same 8 + 16 + 4, so
        // change them together.
        const int width = 8 + 16 + 4 + metrics.horizontalAdvance(value.text) + 10;
        const QRectF pill(box.left(), box.center().y() - 12, width, 24);
        QColor fill = value.colour;
        fill.setAlphaF(0.1);
        QColor border = value.colour;
        border.setAlphaF(0.3);
        QPainterPath path;
        path.addRoundedRect(pill, 12, 12);
        painter->fillPath(path, fill);
        painter->setPen(border);
        painter->drawPath(path);
        components::DVIcon(value.icon, 16, value.colour)
            .paint(*painter, QRectF(pill.left() + 8, pill.top() + 4, 16, 16));
        painter->setFont(font);
        painter->setPen(value.colour);
        painter->drawText(pill.adjusted(28, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, value.text);
    } else {
        const auto lines = index.data(roles::lines).value<QList<CellLine>>();
        int total = 0;
        for (const CellLine& line : lines) {
            total += QFontMetrics(lineFont(line)).height() + 2;
        }
        // Centres the block of lines: in a cell 48 px high the box has 40, and two lines of 16 + 2
        // make 36, so drawing starts 2 px down. With more text than room, qMax pins the first line
        // to the top instead of pushing it out above.
        int y = box.top() + qMax(0, (box.height() - total) / 2);
        for (const CellLine& line : lines) {
            const QFont font = lineFont(line);
            const QFontMetrics metrics(font);
            int x = box.left();
            if (line.icon) {
                components::DVIcon(*line.icon, 16, line.iconColour)
                    .paint(*painter, QRectF(x, y + (metrics.height() - 16) / 2.0, 16, 16));
                // The icon's 16 px plus a gap of 4. The elision below works with what is left of
                // the width, so a line with an icon is cut sooner.
                x += 20;
            }
            painter->setFont(font);
            painter->setPen(line.colour.isValid() ? line.colour : components::colours::navy);
            const QString shown = metrics.elidedText(line.text, Qt::ElideRight, box.right() - x);
            painter->drawText(QRect(x, y, box.right() - x, metrics.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, shown);
            y += metrics.height() + 2;
            if (y > box.bottom()) {
                break;
            }
        }
    }
    painter->restore();
}

}  // namespace drevik::screens::logs
