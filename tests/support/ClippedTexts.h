#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include "components/kit/DVButton.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVDataTableModel.h"

namespace drevik::test {

namespace clipping {

// Whether `ancestor` shows only a window onto its children that scrolls up and down: rows below
// the fold are not cut, they wait for the user to scroll to them.
inline bool scrollsRows(const QWidget* ancestor) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
    return area && area->viewport() == ancestor;
}

// The part of `widget` the window shows, in the widget's own coordinates: what its ancestors
// leave of it across (a page pushed past the right edge is cut) and, except where an ancestor
// scrolls rows, down.
inline QRect shownPart(const QWidget* widget) {
    QRect shown = widget->rect();
    QPoint offset(0, 0);
    const QWidget* child = widget;
    bool scrolled = false;
    for (const QWidget* ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        offset += child->pos();
        const QRect room = ancestor->rect().translated(-offset);
        // Where the widget is up and down depends on the scrolling from here on.
        scrolled = scrolled || scrollsRows(ancestor);
        QRect cut = room;
        if (scrolled) {
            cut.setTop(shown.top());
            cut.setBottom(shown.bottom());
        }
        cut = shown.intersected(cut);
        shown = cut;
        if (ancestor->isWindow()) {
            break;
        }
        child = ancestor;
    }
    return shown;
}

inline QString describe(const QWidget* widget, const QString& text) {
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName();
    return name + QStringLiteral(": \"") + text.left(60) + QStringLiteral("\"");
}

inline bool shown(const QWidget* widget, const QWidget* root) {
    return widget->isVisibleTo(root) && widget->width() > 0 && widget->height() > 0;
}

// A label's text needs more room than the label has been left: a line or a word wider than the
// shown width, or more lines than the shown height holds.
inline bool labelCut(const QLabel* label) {
    if (label->text().isEmpty() || label->pixmap().cacheKey() != 0 ||
        label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        return false;
    }
    const QRect part = shownPart(label).intersected(label->contentsRect());
    if (part.isEmpty()) {
        return true;
    }
    const int margin = 2 * label->margin() + qMax(0, label->indent());
    const int width = part.width() - margin;
    const QFontMetrics metrics(label->font());
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, qMax(1, width), 1 << 20), flags, label->text());
    // A pixel of rounding in the font's advances is not a cut.
    return needed.width() > width + 1 || needed.height() > part.height() + 1;
}

// A column header drawn on one line: a title with a line break in it runs its parts together.
inline QStringList headerFaults(const components::DVDataTable* table) {
    QStringList faults;
    const auto* model = table->view()->model();
    for (int column = 0; model && column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal, components::DVDataTableModel::IsWidgetRole)
                .toBool()) {
            continue;
        }
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (title.contains(u'\n')) {
            faults << describe(table, title) + QStringLiteral(" says two things in one header");
        }
    }
    return faults;
}

}  // namespace clipping

// The texts under `root` that the window cuts without an ellipsis: labels narrower or shorter
// than their text (or pushed past the edge by a page wider than the window), buttons and other
// controls the window cuts across, and column headers that say more than one thing. The kit's
// own buttons and table cells elide what does not fit; what they cut is theirs to show in a tool
// tip. Empty when every text fits.
inline QStringList clippedTexts(const QWidget* root) {
    QStringList faults;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (clipping::shown(label, root) && clipping::labelCut(label)) {
            const QRect part = clipping::shownPart(label);
            faults << clipping::describe(label, label->text()) +
                          QStringLiteral(" in %1x%2 of %3x%4")
                              .arg(part.width())
                              .arg(part.height())
                              .arg(label->width())
                              .arg(label->height());
        }
    }
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (!clipping::shown(button, root)) {
            continue;
        }
        const QRect part = clipping::shownPart(button);
        if (part.width() < button->width()) {
            faults << clipping::describe(button, button->text()) +
                          QStringLiteral(" is cut off at the window's edge");
        } else if (!qobject_cast<const components::DVButton*>(button) &&
                   !button->text().isEmpty() &&
                   QFontMetrics(button->font()).horizontalAdvance(button->text()) >
                       button->width()) {
            faults << clipping::describe(button, button->text());
        }
    }
    for (const auto* table : root->findChildren<components::DVDataTable*>()) {
        if (clipping::shown(table, root)) {
            faults << clipping::headerFaults(table);
        }
    }
    return faults;
}

}  // namespace drevik::test
