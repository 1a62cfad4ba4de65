/*
 * Derives a button's text, colours, size and click handling from one Options record. Setters
 * change the record, then call refreshState() where size, cursor or spinner may be affected, or
 * just update() where only the painting is. Looks are computed on demand, from typeTextStyle()
 * through renderContent() and contentSize() to sizeHint(), so there is nothing cached to go stale.
 * Loading is kept apart from disabled: the widget stays enabled and the event handlers turn input
 * away.
 */
#include "components/kit/DVButton.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtMath>

#include "components/kit/KitSetup.h"
#include "components/kit/SpinnerAnimation.h"

namespace drevik::components {
namespace {

// Room between the content and the ends of a filled button.
constexpr int kFilledPadding = 20;
constexpr int kSecondaryPaddingH = 8;

// The filled types accept a caller's text style and turn grey as a whole when disabled; select and
// link do neither.
bool isFilledType(DVButtonType type) {
    return type == DVButtonType::primary || type == DVButtonType::secondary ||
           type == DVButtonType::danger;
}

}  // namespace

DVButton::DVButton(Options options, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)) {
    ensureKitReady();
    // Has to exist before setEnabled() below, which can reach refreshState() through
    // changeEvent().
    spinner_ = new SpinnerAnimation(this);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &DVButton::onClicked);
    setEnabled(!options_.disabled);
    if (!options_.accessibleName.isEmpty()) {
        setAccessibleName(options_.accessibleName);
    }
    refreshState();
}

void DVButton::setLabel(const QString& label) {
    if (options_.label == label) {
        return;
    }
    options_.label = label;
    refreshState();
    // Screen readers are told only of a real change, thanks to the early return above.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void DVButton::setType(DVButtonType type) {
    options_.type = type;
    refreshState();
}

void DVButton::setOnPressed(std::function<void()> onPressed) {
    options_.onPressed = std::move(onPressed);
    refreshState();
}

void DVButton::setLoading(bool loading) {
    if (options_.loading == loading) {
        return;
    }
    options_.loading = loading;
    // Drops a press already under way; otherwise letting go of the mouse after loading began would
    // still click.
    setDown(false);
    refreshState();
    QAccessible::State changed;
    // These flags say which states changed, not what their new values are.
    changed.busy = true;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void DVButton::setTextStyle(const DVTextStyle& style) {
    options_.textStyle = style;
    refreshState();
}

void DVButton::setBackgroundColour(std::optional<QColor> colour) {
    options_.backgroundColour = colour;
    // The colour affects neither size nor cursor, so a repaint is enough.
    update();
}

void DVButton::setBorder(std::optional<DVBorder> border) {
    options_.border = border;
    update();
}

void DVButton::setLeadingIcon(std::optional<MaterialIcon> icon) {
    options_.icon = icon;
    refreshState();
}

void DVButton::setCustomIcon(std::optional<DVIcon> icon) {
    options_.customIcon = icon;
    refreshState();
}

void DVButton::setButtonWidth(std::optional<int> width) {
    options_.width = width;
    refreshState();
}

// A button without a callback does nothing and shows the plain arrow, yet it does not look
// disabled, because disabledLook() leaves the callback out.
bool DVButton::isInteractive() const {
    return isEnabled() && !options_.loading && options_.onPressed != nullptr;
}

bool DVButton::disabledLook() const {
    return !isEnabled() || options_.loading;
}

qreal DVButton::cornerRadius() const {
    switch (options_.type) {
        case DVButtonType::primary:
        case DVButtonType::secondary:
        case DVButtonType::danger:
            return options_.height;
        case DVButtonType::select:
            return 10;
        case DVButtonType::link:
            return 0;
    }
    return 0;
}

DVTextStyle DVButton::typeTextStyle() const {
    switch (options_.type) {
        case DVButtonType::primary:
        case DVButtonType::danger:
            return {.pixelSize = 18, .weight = QFont::Bold, .colour = colours::white};
        case DVButtonType::secondary:
            return {.pixelSize = 18, .weight = QFont::Bold, .colour = colours::navy};
        case DVButtonType::select:
            // Only a truly disabled select turns grey; while loading it keeps its colour, unlike a
            // link.
            return {.pixelSize = 13,
                    .weight = QFont::DemiBold,
                    .colour = isEnabled() ? colours::navy : colours::disabledGrey};
        case DVButtonType::link:
            return {.pixelSize = 14,
                    .weight = QFont::Bold,
                    .colour = disabledLook() ? colours::disabledGrey : colours::linkBlue,
                    .underline = true};
    }
    return {};
}

DVButtonContent DVButton::renderContent() const {
    DVTextStyle style = typeTextStyle();
    if (isFilledType(options_.type)) {
        // Caller's values are laid over the type's own, which is why the disabled colour is set
        // after this and wins over both.
        style = style.mergedWith(options_.textStyle);
        if (disabledLook()) {
            style.colour = colours::white;
        }
    }
    DVButtonContent content;
    content.label = options_.label;
    content.font = style.font();
    content.colour = style.colour.value_or(colours::white);
    // A custom icon takes precedence over the spinner and the leading icon, even while loading.
    if (options_.customIcon) {
        content.customIcon = options_.customIcon;
        return content;
    }
    // The icon follows the text: 18 pixels give 21.6, rounded to 22. Without a pixel size it is
    // 25.
    const int iconSize = style.pixelSize ? qRound(*style.pixelSize * 1.2) : 25;
    if (options_.loading) {
        content.spinner = true;
    } else if (options_.icon) {
        content.icon = DVIcon(*options_.icon, iconSize, content.colour);
    }
    return content;
}

QColor DVButton::fillColour() const {
    // Comes before the switch so that grey also replaces a secondary button's own background
    // colour.
    if (isFilledType(options_.type) && disabledLook()) {
        return colours::disabledGrey;
    }
    switch (options_.type) {
        case DVButtonType::primary:
            return colours::cyan;
        case DVButtonType::danger:
            return colours::dangerRed;
        case DVButtonType::secondary:
            return options_.backgroundColour.value_or(Qt::transparent);
        case DVButtonType::select:
        case DVButtonType::link:
            return Qt::transparent;
    }
    return Qt::transparent;
}

bool DVButton::isSpinnerTurning() const {
    return spinner_->isRunning();
}

// Select and link are measured from their label directly, a link with a custom icon from the icon
// alone; filled types measure what renderContent() would show, spinner or icon included.
QSizeF DVButton::contentSize() const {
    switch (options_.type) {
        case DVButtonType::select: {
            const QFontMetricsF metrics(typeTextStyle().font());
            return {metrics.horizontalAdvance(options_.label) + kSelectChevron, metrics.height()};
        }
        case DVButtonType::link: {
            if (options_.customIcon) {
                return {qreal(options_.customIcon->size()), qreal(options_.customIcon->size())};
            }
            const QFontMetricsF metrics(typeTextStyle().font());
            return {metrics.horizontalAdvance(options_.label), metrics.height()};
        }
        default:
            return renderContent().size();
    }
}

QSize DVButton::sizeHint() const {
    int width = 0;
    // Only a positive width is taken as given; any other value falls back to the content's width
    // plus padding.
    if (options_.width && *options_.width > 0) {
        width = *options_.width;
    } else {
        int padding = 0;
        switch (options_.type) {
            case DVButtonType::primary:
            case DVButtonType::danger:
                padding = kFilledPadding;
                break;
            // A height of 48 gives 8 + 12 = 20 on each side.
            case DVButtonType::secondary:
                // The padding starts where the rounded end stops curving into the text.
                padding = kSecondaryPaddingH + options_.height / 4;
                break;
            case DVButtonType::select:
                padding = kSelectPadding;
                break;
            case DVButtonType::link:
                padding = 0;
                break;
        }
        // Rounded up, so a fractional text width never loses its last pixel.
        width = qCeil(contentSize().width()) + 2 * padding;
        // Fully rounded ends need at least a circle's width.
        if (isFilledType(options_.type)) {
            width = qMax(width, options_.height);
        }
    }
    return {width, options_.height};
}

QSize DVButton::minimumSizeHint() const {
    // A full-width button may shrink to a square of its height, so a long label does not force its
    // window wider.
    if (options_.width && *options_.width == kFullWidth) {
        return {options_.height, options_.height};
    }
    return sizeHint();
}

// Brings layout, spinner and cursor in line with the options. It is safe to repeat, and must
// follow any change that can alter sizeHint(), since layouts keep the old size until
// updateGeometry().
void DVButton::refreshState() {
    const bool fullWidth = options_.width && *options_.width == kFullWidth;
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    spinner_->setWanted(options_.loading && options_.type != DVButtonType::link);
    setCursor(isInteractive() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateGeometry();
    update();
}

void DVButton::onClicked() {
    // Copied first: the callback may replace it, or delete this button.
    if (isInteractive()) {
        auto callback = options_.onPressed;
        callback();
    }
}

void DVButton::keyPressEvent(QKeyEvent* event) {
    if (options_.loading) {
        event->ignore();
        return;
    }
    // Enter clicks on the press itself, and a held key clicks once because repeats are left to the
    // base class. Nothing of the button is used after click(), as the callback may have deleted
    // it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DVButton::keyReleaseEvent(QKeyEvent* event) {
    if (options_.loading) {
        // An ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void DVButton::mousePressEvent(QMouseEvent* event) {
    if (options_.loading) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void DVButton::focusInEvent(QFocusEvent* event) {
    // True only when the focus came by Tab, Shift+Tab or a shortcut; a mouse click or a window
    // becoming active leaves it false.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason ||
                     event->reason() == Qt::BacktabFocusReason ||
                     event->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
    update();
}

void DVButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
    update();
}

void DVButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // This attribute marks a widget disabled by its own setEnabled(false). One that is grey
        // only because its parent is disabled keeps options_.disabled false.
        options_.disabled = testAttribute(Qt::WA_ForceDisabled);
        refreshState();
    }
    QAbstractButton::changeEvent(event);
}

bool DVButton::hitButton(const QPoint& position) const {
    // The whole rectangle takes clicks, including the corners outside the rounded ends.
    return rect().contains(position);
}

}  // namespace drevik::components
