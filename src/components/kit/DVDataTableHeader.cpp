/*
 * Draws a table's row of column names and turns clicks and key presses on it into sort requests.
 * It does no sorting: Space or Enter emits the same sectionClicked signal as a mouse click, and
 * the result comes back through setSortState, which stores it, repaints and tells screen readers.
 * Painting, tool tips and spoken texts read the same sort state and title measurements, so they
 * agree on what a section shows. Widgets that replace titles are children of the viewport and are
 * placed again whenever section geometry changes.
 */
#include "components/kit/DVDataTableHeader.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QtMath>

#include "components/kit/DVDataTableDelegate.h"
#include "components/kit/DVDataTableModel.h"
#include "components/kit/DVIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"

namespace drevik::components {
namespace {
constexpr qreal kOuterRadius = 12;
}

DVDataTableHeader::DVDataTableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // QHeaderView emits sectionClicked for the mouse only while its sections are clickable.
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    // paintSection draws its own arrow from sortColumn_, so the built-in indicator stays off.
    setSortIndicatorShown(false);
    // The table decides when the header takes Tab (see DVDataTableKeyboard); a click only sorts.
    setFocusPolicy(Qt::NoFocus);
    setFont(headerFont());
    setCursor(Qt::PointingHandCursor);
    // The table paints the white card underneath; the header adds only its shade.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Resizing one section shifts those after it, so all the widgets are placed again, not just
    // the one in that section.
    connect(this, &QHeaderView::sectionResized, this, [this] { placeSectionWidgets(); });
    connect(this, &QHeaderView::geometriesChanged, this, [this] { placeSectionWidgets(); });
}

// Eliding, the tool tip check and the header's height all measure with this font. It has to be the
// one paintSection draws with, or titles would be cut at the wrong width.
QFont DVDataTableHeader::headerFont() const {
    return KitFonts::text(12, QFont::ExtraBold);
}

// The new state is stored before anything is announced, because a screen reader may ask for
// sortDescription as soon as it hears the event. Moving the sort from column 2 to column 0
// announces 2, whose description is now empty, and then 0. Reversing the direction on one column
// announces it once. An empty column means unsorted.
void DVDataTableHeader::setSortState(std::optional<int> column, bool ascending) {
    const std::optional<int> before = sortColumn_;
    const bool changed = column != sortColumn_ || ascending != ascending_;
    sortColumn_ = column;
    ascending_ = ascending;
    viewport()->update();
    if (changed) {
        if (before != column) {
            announceSortChange(before);
        }
        announceSortChange(column);
    }
}

void DVDataTableHeader::announceSortChange(std::optional<int> column) const {
    if (!column || !QAccessible::isActive()) {
        return;
    }
    // On the column's cell of the table, and on the header itself while it has the keyboard
    // there.
    QAccessibleEvent onCell(parentWidget(), QAccessible::DescriptionChanged);
    // The column number serves as the child index, so the parent's accessible children must begin
    // with the header cells in column order.
    onCell.setChild(*column);
    QAccessible::updateAccessibility(&onCell);
    if (hasFocus() && focusedSection_ == *column) {
        // The event takes a non-const object, though nothing in the header is changed here.
        QAccessibleEvent onHeader(const_cast<DVDataTableHeader*>(this),
                                  QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&onHeader);
    }
}

void DVDataTableHeader::setSortDescriptions(const QString& ascending, const QString& descending) {
    sortedAscending_ = ascending;
    sortedDescending_ = descending;
}

QString DVDataTableHeader::sortDescription(int section) const {
    if (!sortColumn_ || *sortColumn_ != section) {
        return {};
    }
    return ascending_ ? sortedAscending_ : sortedDescending_;
}

// The old list is copied out before it is cleared. An entry is null where the section had no
// widget or where its widget has been destroyed since, so the caller must expect nulls.
QList<QWidget*> DVDataTableHeader::setSectionWidgets(const QList<QWidget*>& widgets) {
    QList<QWidget*> previous;
    for (const auto& old : sectionWidgets_) {
        previous.append(old.data());
    }
    sectionWidgets_.clear();
    for (QWidget* widget : widgets) {
        if (widget) {
            // Changing the parent hides a widget, so show() has to come after it.
            widget->setParent(viewport());
            widget->show();
        }
        // Nulls are stored too, which keeps the list index equal to the section number.
        sectionWidgets_.append(widget);
    }
    placeSectionWidgets();
    return previous;
}

void DVDataTableHeader::placeSectionWidgets() {
    for (int section = 0; section < sectionWidgets_.size(); ++section) {
        QWidget* widget = sectionWidgets_.at(section);
        if (!widget) {
            continue;
        }
        const QRect cell(sectionViewportPosition(section), 0, sectionSize(section), height());
        // A widget gets its preferred size at most: in a section 100 pixels wide it is held to 84.
        const QSize hint = widget->sizeHint().boundedTo(cell.size() - QSize(2 * kPadding, 0));
        // The 1 makes up for QRect::center() rounding down. In a header 42 high the centre is 20,
        // so a widget 20 high starts at 11 and leaves 11 pixels free above and below.
        widget->setGeometry(
            QRect(QPoint(cell.left() + kPadding, cell.center().y() - hint.height() / 2 + 1), hint));
    }
}

void DVDataTableHeader::resizeEvent(QResizeEvent* event) {
    QHeaderView::resizeEvent(event);
    placeSectionWidgets();
}

void DVDataTableHeader::setFocusedSection(int section) {
    if (count() == 0) {
        focusedSection_ = 0;
        return;
    }
    // Values out of range go to the nearest section: 5 becomes 3 when there are four columns.
    focusedSection_ = qBound(0, section, count() - 1);
    viewport()->update();
    // A screen reader follows the keyboard from column to column.
    if (hasFocus()) {
        // Focus stays on the one header widget while the section changes, so no focus event would
        // tell of the move. The accessible name is the focused section's text, hence a name
        // change.
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Reads SortTextRole because the display text of a section holding a widget is empty.
QString DVDataTableHeader::sectionText(int section) const {
    return model() ? model()
                         ->headerData(section, Qt::Horizontal, DVDataTableModel::SortTextRole)
                         .toString()
                   : QString();
}

// A section 100 pixels wide leaves 84 for its title, or 68 when sorted, since the arrow takes 12
// and the gap before it 4.
qreal DVDataTableHeader::textRoom(int section) const {
    const bool sorted = sortColumn_ && *sortColumn_ == section;
    return sectionSize(section) - 2 * kPadding - (sorted ? kArrowSize + 4 : 0);
}

bool DVDataTableHeader::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QHeaderView::viewportEvent(event);
    }
    // A title cut short shows whole in its tool tip, as a cut cell does.
    const auto* help = static_cast<QHelpEvent*>(event);
    // Past the last section this is -1, which leaves the text empty and hides the tip.
    const int section = logicalIndexAt(help->pos());
    const bool isWidget =
        section >= 0 && model() &&
        model()->headerData(section, Qt::Horizontal, DVDataTableModel::IsWidgetRole).toBool();
    const QString text = section >= 0 && !isWidget ? sectionText(section) : QString();
    if (!text.isEmpty() &&
        QFontMetricsF(headerFont()).horizontalAdvance(text) > textRoom(section)) {
        QToolTip::showText(
            help->globalPos(), text, viewport(),
            QRect(sectionViewportPosition(section), 0, sectionSize(section), height()));
    } else {
        QToolTip::hideText();
    }
    // The event ends here, because the base class would show the model's tool tip even for a title
    // that fits.
    return true;
}

QSize DVDataTableHeader::sizeHint() const {
    const int line = qCeil(QFontMetricsF(headerFont()).height());
    return {QHeaderView::sizeHint().width(), line + 2 * kPadding + 2};
}

void DVDataTableHeader::paintEvent(QPaintEvent* event) {
    // The shade follows the table's rounded top corners.
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath top;
    // The box reaches 12 pixels below the viewport, so its lower rounded corners are clipped away
    // and only the upper ones show.
    const QRectF box(0, 0, viewport()->width(), viewport()->height() + kOuterRadius);
    top.addRoundedRect(box, kOuterRadius, kOuterRadius);
    painter.fillPath(top, colours::tableHeaderShade);
    // The base class opens its own painter on the viewport, and only one may be active at a time.
    painter.end();
    QHeaderView::paintEvent(event);
}

void DVDataTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The line under the header and the lines between columns.
    DVDataTableDelegate::paintCellLine(*painter, QLineF(rect.left(), rect.bottom() + 0.75,
                                                        rect.right() + 1, rect.bottom() + 0.75));
    // Sections cannot be moved, so the highest logical index is also the last on screen and needs
    // no dividing line.
    if (logicalIndex < count() - 1) {
        DVDataTableDelegate::paintCellLine(
            *painter,
            QLineF(rect.right() + 0.75, rect.top(), rect.right() + 0.75, rect.bottom() + 1));
    }

    const bool isWidget =
        model() &&
        model()->headerData(logicalIndex, Qt::Horizontal, DVDataTableModel::IsWidgetRole).toBool();
    const QRectF inner = QRectF(rect).adjusted(kPadding, kPadding, -kPadding, -kPadding);
    qreal textRight = inner.left();
    if (!isWidget) {
        const QString text =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        const QFont font = headerFont();
        const QFontMetricsF metrics(font);
        const bool sorted = sortColumn_ && *sortColumn_ == logicalIndex;
        const QString shown = metrics.elidedText(text, Qt::ElideRight, textRoom(logicalIndex));
        const qreal width = metrics.horizontalAdvance(shown);
        painter->setFont(font);
        painter->setPen(colours::navy);
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        // The underline is drawn by hand: thicker and darker than the font's own.
        const qreal baseline = inner.center().y() + metrics.ascent() / 2 - metrics.descent() / 2 +
                               metrics.descent() + 0.5;
        // The y computed above lies half a pixel below the descent: with centre 20, ascent 12 and
        // descent 4 it is 20 + 6 - 2 + 4 + 0.5 = 28.5. The line is as long as the text after
        // eliding.
        painter->setPen(QPen(colours::tableHeaderUnderline, 1.5));
        painter->drawLine(QPointF(inner.left(), baseline), QPointF(inner.left() + width, baseline));
        textRight = inner.left() + width;
        if (sorted) {
            const QRectF arrow(textRight + 4, inner.center().y() - kArrowSize / 2.0, kArrowSize,
                               kArrowSize);
            DVIcon(ascending_ ? MaterialIcon::arrowUpward : MaterialIcon::arrowDownward, kArrowSize,
                   colours::navy)
                .paint(*painter, arrow);
        }
    }
    if (hasFocus() && logicalIndex == focusedSection_) {
        painter->setPen(QPen(colours::focusRing, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 4, 4);
    }
    painter->restore();
}

void DVDataTableHeader::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (count() > 0) {
                emit sectionClicked(focusedSection_);
            }
            return;
        default:
            QHeaderView::keyPressEvent(event);
    }
}

// The focus ring is drawn only while hasFocus() holds, so gaining and losing focus both need a
// repaint.
void DVDataTableHeader::focusInEvent(QFocusEvent* event) {
    QHeaderView::focusInEvent(event);
    viewport()->update();
}

void DVDataTableHeader::focusOutEvent(QFocusEvent* event) {
    QHeaderView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace drevik::components
