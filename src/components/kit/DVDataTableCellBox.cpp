/*
 * Wraps the control of one cell and takes over its keyboard handling. The constructor and
 * replaceContent() both end in adopt(), which collects the parts that Tab could reach, takes them
 * out of the Tab order and watches their focus events. stops() then offers those that can be
 * reached at the moment, and the watched events decide whether paintEvent() draws the ring. A body
 * cell places its control with a layout, while a header cell has none and sizes it by hand.
 */
#include "components/kit/DVDataTableCellBox.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariant>

#include "components/kit/DVDataTableDelegate.h"
#include "components/kit/KitAccessibleRoles.h"

namespace drevik::components {
namespace {

// The name a control had before the row's name was added, so that naming again does not add
// the row twice.
constexpr char kOwnName[] = "dvOwnAccessibleName";

}  // namespace

DVDataTableCellBox::DVDataTableCellBox(QWidget* content, int row, int column)
    : row_(row), column_(column) {
    // From here on, having a layout is what tells a body cell from a header in replaceContent(),
    // the size hints and resizeEvent().
    if (!isHeader()) {
        constexpr int kPadding = DVDataTableDelegate::kPadding;
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
        layout->addStretch(1);
    } else {
        content->setParent(this);
        // Changing a widget's parent hides it, so it has to be shown again.
        content->show();
    }
    adopt(content);
}

QWidget* DVDataTableCellBox::replaceContent(QWidget* content) {
    QWidget* old = content_;
    if (layout()) {
        // replaceWidget() returns the layout item of the old control. Deleting it frees the item
        // but not the control, which stays a child of this box and is returned to the caller.
        delete layout()->replaceWidget(old, content);
    } else {
        content->setParent(this);
        content->setGeometry(rect());
    }
    content->show();
    // The old control leaves stops_ but keeps its event filter, so the ring still goes out when
    // the keyboard leaves it.
    adopt(content);
    return old;
}

void DVDataTableCellBox::adopt(QWidget* content) {
    content_ = content;
    stops_.clear();
    QList<QWidget*> parts{content};
    parts.append(content->findChildren<QWidget*>());
    for (QWidget* part : parts) {
        // Tests the Tab bit, so policies that combine Tab with click or wheel match too. A part
        // that was adopted before has lost the bit and would not be found again, so content must
        // arrive with its own focus policy.
        if (part->focusPolicy() & Qt::TabFocus) {
            // Tab leaves the table; a click still gives the part the keyboard.
            part->setFocusPolicy(Qt::ClickFocus);
            part->installEventFilter(this);
            stops_.append(part);
        }
    }
    // Over a column's name, a control that takes no keyboard is a picture of the name: a click
    // on it sorts by the column like a click beside it.
    setAttribute(Qt::WA_TransparentForMouseEvents, isHeader() && stops_.isEmpty());
}

QList<QWidget*> DVDataTableCellBox::stops() const {
    QList<QWidget*> reachable;
    if (retired_) {
        return reachable;
    }
    for (const QPointer<QWidget>& part : stops_) {
        // isVisibleTo() asks whether the part would show if this box did, so stops are found even
        // while the table is hidden. Parts deleted since adopt() are null here.
        if (part && part->isEnabled() && part->isVisibleTo(this)) {
            reachable.append(part.data());
        }
    }
    return reachable;
}

QList<QWidget*> DVDataTableCellBox::allStops() const {
    QList<QWidget*> parts;
    for (const QPointer<QWidget>& part : stops_) {
        if (part) {
            parts.append(part.data());
        }
    }
    return parts;
}

void DVDataTableCellBox::nameControlsAfter(const QString& rowName) {
    QList<QWidget*> parts{content_};
    parts.append(content_->findChildren<QWidget*>());
    for (QWidget* part : parts) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part);
        if (!accessible || !isControlRole(accessible->role())) {
            continue;
        }
        QVariant own = part->property(kOwnName);
        // The own name is read before the first setAccessibleName() and kept. "Connect" becomes
        // "Connect, Office VPN", and after a rename "Connect, Home" rather than a chain of both.
        // An empty own name is stored as a valid value too, so the row's name is not mistaken for
        // it next time.
        if (!own.isValid()) {
            own = accessible->text(QAccessible::Name);
            part->setProperty(kOwnName, own);
        }
        const QString name = own.toString();
        part->setAccessibleName(name.isEmpty()      ? rowName
                                : rowName.isEmpty() ? name
                                                    : name + QStringLiteral(", ") + rowName);
    }
}

QSize DVDataTableCellBox::sizeHint() const {
    return layout() ? QWidget::sizeHint() : content_->sizeHint();
}

QSize DVDataTableCellBox::minimumSizeHint() const {
    return layout() ? QWidget::minimumSizeHint() : content_->minimumSizeHint();
}

bool DVDataTableCellBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus and gaining it by a click both count as false, so the ring goes out. When
        // Tab, Backtab or a shortcut brings the focus, it lights up.
        const bool byKeyboard = event->type() == QEvent::FocusIn &&
                                (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                 reason == Qt::ShortcutFocusReason);
        if (byKeyboard != keyboardInside_ && !isHeader()) {
            keyboardInside_ = byKeyboard;
            update();
        }
    }
    // The base class does not consume the event, so the part still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void DVDataTableCellBox::paintEvent(QPaintEvent*) {
    if (keyboardInside_) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Uses the whole box, padding included, so the ring surrounds the cell and not just the
        // control.
        DVDataTableDelegate::paintKeyboardPlace(painter, QRectF(rect()));
    }
}

void DVDataTableCellBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!layout()) {
        content_->setGeometry(rect());
    }
}

}  // namespace drevik::components
