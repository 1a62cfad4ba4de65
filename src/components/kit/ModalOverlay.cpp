/*
 * Lays a dimming child widget over a whole window, centres the dialog on it and keeps mouse, wheel
 * and key input away from what lies below. open() builds and shows the overlay and then moves the
 * focus inside, while an event filter on the window and the content places the dialog again when
 * either changes size needs. dismiss() and finish() both end in close(), where closing_ makes sure
 * the hiding, the return of focus and the deletion happen once.
 */
#include "components/kit/ModalOverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "components/kit/KitColours.h"
#include "components/kit/KitSetup.h"
#include "runtime/log/Logger.h"

namespace drevik::components {
namespace {
constexpr int kWindowMargin = 16;
}

ModalOverlay* ModalOverlay::open(QWidget* view, QWidget* content, const QString& accessibleName) {
    ensureKitReady();
    QWidget* host = view ? view->window() : nullptr;
    if (!host) {
        log::logger().warning("A dialog was opened without a window to show it in");
        delete content;
        return nullptr;
    }
    // The window becomes the overlay's parent and the overlay becomes the content's, so destroying
    // the window with a dialog open frees both.
    auto* overlay = new ModalOverlay(host, content);
    overlay->setAccessibleName(accessibleName);
    overlay->show();
    overlay->raise();
    // Into the dialog: its first control that takes the keyboard.
    overlay->focusFirst();
    return overlay;
}

// The focused widget is noted here, before focusFirst() moves the focus. The pointer is weak
// because that widget may be deleted while the dialog is open.
ModalOverlay::ModalOverlay(QWidget* host, QWidget* content)
    : QWidget(host), content_(content), previousFocus_(QApplication::focusWidget()) {
    setFocusPolicy(Qt::StrongFocus);
    content->setParent(this);
    host->installEventFilter(this);
    content->installEventFilter(this);
    placeContent();
}

// A widget with a focus proxy is passed over, since the proxy is the one that really receives the
// keyboard.
bool ModalOverlay::takesTabFocus(const QWidget* widget) const {
    return isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

void ModalOverlay::focusFirst() {
    // The focus chain is a ring through the whole window, so coming back to the overlay means no
    // control qualified. The overlay then takes the focus itself, which keeps Escape working.
    QWidget* candidate = this;
    for (int guard = 0; guard < 10000; ++guard) {
        candidate = candidate->nextInFocusChain();
        if (candidate == this) {
            break;
        }
        if (takesTabFocus(candidate)) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    setFocus(Qt::PopupFocusReason);
}

void ModalOverlay::placeContent() {
    if (!parentWidget()) {
        return;
    }
    setGeometry(parentWidget()->rect());
    const int maxHeight = int(height() * kMaxHeightShare);
    content_->setMaximumHeight(qMax(1, maxHeight));
    QSize size = content_->sizeHint().expandedTo(content_->minimumSizeHint());
    // In a 400 by 600 window the limits are 368 by 480, so content that asks for 500 by 700 gets
    // 368 by 480 at (16, 60). The content's own minimum size is applied last and wins over these
    // limits.
    size = size.boundedTo(QSize(qMax(1, width() - 2 * kWindowMargin), maxHeight));
    size = size.expandedTo(content_->minimumSize());
    content_->setGeometry(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        placeContent();
    } else if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        placeContent();
    }
    return QWidget::eventFilter(watched, event);
}

void ModalOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colours::modalBarrier);
}

void ModalOverlay::mousePressEvent(QMouseEvent* event) {
    if (!content_->geometry().contains(event->position().toPoint())) {
        dismiss();
    }
    event->accept();
}

void ModalOverlay::wheelEvent(QWheelEvent* event) {
    event->accept();
}

void ModalOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        event->accept();
        return;
    }
    // Nothing typed in the dialog reaches the window below.
    event->accept();
}

// Child widgets hand Tab up to their parent by default, so the request arrives here before the
// window can act on it. True is returned even when no other control is found, or the focus could
// leave the dialog.
bool ModalOverlay::focusNextPrevChild(bool next) {
    QWidget* current = QApplication::focusWidget();
    if (!current || !isAncestorOf(current)) {
        current = this;
    }
    QWidget* candidate = current;
    // Walk the window's focus chain but stay inside the dialog.
    for (int guard = 0; guard < 10000; ++guard) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate == current) {
            break;
        }
        if (takesTabFocus(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void ModalOverlay::dismiss() {
    if (closing_ || !dismissible_) {
        return;
    }
    // The signal goes out before closing_ is set, so a slot may call finish() and the close()
    // below then does nothing. A slot must not delete the overlay directly, because it is still
    // used here.
    emit dismissed();
    close();
}

void ModalOverlay::finish() {
    close();
}

void ModalOverlay::close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    hide();
    if (previousFocus_) {
        previousFocus_->setFocus(Qt::OtherFocusReason);
    }
    // Deletion waits for the event loop because this often runs inside an event handler of the
    // overlay or of one of its children.
    deleteLater();
}

}  // namespace drevik::components
