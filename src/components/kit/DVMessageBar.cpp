/*
 * Lays a strip over the bottom edge of its parent window and hides it again by timer or button.
 * showAlert queues a call to showMessage, which fills the label, shows, raises and places the bar,
 * then starts the timer; the timer and the button both end in dismiss. An event filter on the
 * window keeps the bar at the bottom edge and above newly added children.
 */
#include "components/kit/DVMessageBar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "components/kit/DVButton.h"
#include "components/kit/KitClock.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"
#include "i18n/LocaleSettings.h"

namespace drevik::components {
namespace {
constexpr int kMinHeight = 48;
}

DVMessageBar::DVMessageBar(QWidget* window, const i18n::LocaleSettings& settings, KitClock* clock)
    : QWidget(window),
      settings_(settings),
      hideTimer_((clock ? *clock : KitClock::system()).createTimer()) {
    ensureKitReady();
    // Hidden before anything is set up, so that nothing measures a bar nobody sees.
    hide();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(8);

    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setFont(KitFonts::text(14, QFont::Medium));
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, colours::white);
    text_->setPalette(palette);
    row->addWidget(text_, 1);

    ok_ = new DVButton(
        {.type = DVButtonType::secondary,
         .onPressed = [this] { dismiss(); },
         .height = 36,
         .backgroundColour = QColor(Qt::transparent),
         .border = DVBorder{Qt::transparent, 0},
         .textStyle = {.pixelSize = 14, .weight = QFont::ExtraBold, .colour = colours::cyan}},
        this);
    row->addWidget(ok_, 0, Qt::AlignVCenter);

    connect(&settings_, &i18n::LocaleSettings::localeChanged, this, [this] { retranslate(); });
    retranslate();
    // No layout of the window holds the bar, so watching the window's events is how it learns of a
    // new size.
    window->installEventFilter(this);
}

DVMessageBar::~DVMessageBar() = default;

void DVMessageBar::retranslate() {
    ok_->setLabel(settings_.translations().common().ok());
    // A longer button label leaves the message less width, which can wrap it onto more lines and
    // change the bar's height.
    place();
}

// The text is captured by copy because the caller's string may be gone when the queued call runs.
// With the bar as context object, the call is dropped if the bar is destroyed first.
void DVMessageBar::showAlert(const QString& text) {
    // After the frame being drawn, so that an alert raised while a view is being built lands on
    // the finished window.
    QMetaObject::invokeMethod(
        this, [this, text] { showMessage(text); }, Qt::QueuedConnection);
}

void DVMessageBar::showMessage(const QString& text) {
    text_->setText(text);
    setAccessibleName(text);
    show();
    raise();
    // Must follow show(), since place() returns early while the bar is hidden.
    place();
    hideTimer_->start(kShowFor, false, [this] { dismiss(); });
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void DVMessageBar::dismiss() {
    // The button can get here before the time is up, so the pending timeout is cancelled too.
    hideTimer_->stop();
    hide();
}

QString DVMessageBar::message() const {
    return text_->text();
}

QSize DVMessageBar::sizeHint() const {
    const int width = parentWidget() ? parentWidget()->width() : 400;
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->sizeHint().height();
    // The 36-pixel button and the 6-pixel margins above and below it already make 48, so the bar
    // grows only when wrapped text is taller than the button.
    return {width, qMax(kMinHeight, height)};
}

void DVMessageBar::place() {
    // A hidden bar is placed when it shows: measuring its text would load its fonts at start.
    if (!parentWidget() || isHidden()) {
        return;
    }
    const QSize size = sizeHint();
    // In a window 600 high, a bar of 48 starts at y = 552.
    setGeometry(0, parentWidget()->height() - size.height(), parentWidget()->width(),
                size.height());
}

bool DVMessageBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            place();
        } else if (event->type() == QEvent::ChildAdded && isVisible()) {
            // Stays above what the window adds while it shows (a dialog, a new page).
            QMetaObject::invokeMethod(
                this, [this] { raise(); }, Qt::QueuedConnection);
        }
    }
    // The window's events are only observed here, not consumed.
    return QWidget::eventFilter(watched, event);
}

void DVMessageBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colours::navy);
}

}  // namespace drevik::components
