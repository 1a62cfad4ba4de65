/*
 * Builds the control column of the access page and keeps it in step with the access provider, the
 * global provider and the locale. Clicks call the access provider, and refresh() copies the
 * provider's state back into the widgets, so the providers and not the widgets hold the settings.
 * retranslate() sets the fixed texts and refresh() those that depend on state, which is why a
 * locale change runs both. Error text is separate: it stays until setErrorText() is called again.
 */
#include "screens/access/InvisibleAccessLeft.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVCountdownButton.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitScrollBars.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/access/ConnectButtonState.h"
#include "screens/access/DevedadeText.h"
#include "screens/access/InvisibleAccessAdvancedCustomization.h"
#include "screens/common/Alerts.h"
#include "screens/common/MapWidth.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;
using components::DVCheckbox;
using models::UserRouteStatus;

namespace {

constexpr int kSideMargin = 24;
constexpr int kButtonHeight = 44;
constexpr int kMapToggleMargin = 12;

// Works on a copy of the label's own palette, so its other colour roles keep their values.
void paintText(QLabel* label, QColor colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The label comes out navy; a caller that wants another colour calls paintText() afterwards, as
// the error label does.
QLabel* textLabel(QWidget* parent, qreal size, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(parent);
    label->setFont(components::KitFonts::text(size, weight));
    label->setWordWrap(true);
    paintText(label, components::colours::navy);
    return label;
}

// Whole seconds until the service retries the access route; none when it cannot say.
QCoro::Task<std::optional<int>> accessRetrySeconds(providers::GlobalProvider* global) {
    // The coroutine holds this pointer across the await below, so the provider must outlive a
    // pending query.
    const auto route = global->accessRoute();
    if (!route) {
        co_return std::nullopt;
    }
    try {
        // Awaiting inside the try block lets a failed query throw here and become "no value";
        // handing the task on without awaiting it would carry the exception past the catch.
        co_return co_await global->getAutoReconnectStatus(route->id);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

}  // namespace

InvisibleAccessLeft::InvisibleAccessLeft(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("invisibleAccessLeft"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Shows either the error label or the scrolled column; setErrorText() chooses between them.
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    error_ = textLabel(pages_, 14, QFont::DemiBold);
    error_->setObjectName(QStringLiteral("accessError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    paintText(error_, components::colours::errorRed);
    pages_->addWidget(error_);

    scroll_ = new QScrollArea(pages_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column is no control: Tab goes straight to its first button, and the area still
    // scrolls each control it reaches into view.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The column is created without a parent, and the scroll area takes ownership of it here.
    scroll_->setWidget(buildColumn());
    components::KitScrollBars::apply(scroll_);
    pages_->addWidget(scroll_);
    // A stacked widget starts on the first page added, which is the error label, so the column is
    // selected explicitly.
    pages_->setCurrentWidget(scroll_);

    DVButton::Options toggle;
    toggle.type = DVButtonType::secondary;
    toggle.height = 32;
    toggle.textStyle.pixelSize = 12;
    toggle.onPressed = [this] { toggleMap(); };
    // A direct child of this widget and in no layout, so that it floats over the column;
    // placeMapToggle() has to position it by hand.
    mapToggle_ = new DVButton(toggle, this);
    mapToggle_->setObjectName(QStringLiteral("mapToggle"));

    connect(&access(), &providers::InvisibleAccessProvider::changed, this,
            &InvisibleAccessLeft::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &InvisibleAccessLeft::refresh);
    connect(&context.locale(), &i18n::LocaleSettings::localeChanged, this, [this] {
        retranslate();
        refresh();
    });
    // Both calls come last because between them they use the column's widgets, the panel and the
    // map button, which must all exist by then.
    retranslate();
    refresh();
}

providers::InvisibleAccessProvider& InvisibleAccessLeft::access() const {
    return context_.invisibleAccess();
}

// Creates the controls from top to bottom and stores them in the members that retranslate() and
// refresh() use. Labels, check marks and visibility are left to those two, so a control added here
// needs its text or state set there as well.
QWidget* InvisibleAccessLeft::buildColumn() {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("accessColumn"));
    auto* layout = new QVBoxLayout(column);
    // Room at the bottom so the floating map button never covers the last control.
    layout->setContentsMargins(kSideMargin, 24, kSideMargin, 56);
    layout->setSpacing(0);

    title_ = textLabel(column, 22, QFont::Bold);
    layout->addWidget(title_);
    layout->addSpacing(16);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(10);
    indicator_ =
        new components::DVStatusIndicator(14, components::DVStatusIndicatorState::inactive, column);
    status_ = textLabel(column, 15, QFont::DemiBold);
    status_->setObjectName(QStringLiteral("accessStatus"));
    statusRow->addWidget(indicator_, 0, Qt::AlignVCenter);
    statusRow->addWidget(status_, 1);
    layout->addLayout(statusRow);
    layout->addSpacing(16);

    devedade_ = textLabel(column, 14);
    devedade_->setObjectName(QStringLiteral("devedadeText"));
    // The text comes from DevedadeText::toRichText(); fixing the format spares Qt from guessing by
    // content whether it is markup.
    devedade_->setTextFormat(Qt::RichText);
    layout->addWidget(devedade_);
    layout->addSpacing(6);

    DVButton::Options select;
    select.type = DVButtonType::link;
    select.textAlignment = components::DVTextAlignment::left;
    select.onPressed = [this] { chooseTargetCountry(); };
    selectCountry_ = new DVButton(select, column);
    selectCountry_->setObjectName(QStringLiteral("selectTargetCountry"));
    layout->addWidget(selectCountry_, 0, Qt::AlignLeft);
    layout->addSpacing(20);

    // The plain and the countdown button share one place, and the fixed height keeps the controls
    // below from moving when refresh() swaps them.
    connectStack_ = new QStackedWidget(column);
    connectStack_->setFixedHeight(kButtonHeight);
    DVButton::Options press;
    press.height = kButtonHeight;
    press.width = DVButton::kFullWidth;
    press.onPressed = [this] { pressConnect(); };
    connect_ = new DVButton(press, connectStack_);
    connect_->setObjectName(QStringLiteral("connectButton"));
    connectStack_->addWidget(connect_);

    components::DVCountdownButton::Options countdown;
    countdown.height = kButtonHeight;
    countdown.width = DVButton::kFullWidth;
    // Captures the provider's address and not this widget, matching the pointer that the coroutine
    // takes.
    countdown.periodSource = [global = &context_.global()] { return accessRetrySeconds(global); };
    countdown.onPressed = [this] { pressConnect(); };
    // This callback and those for the plain label and type work the state out again at each call,
    // so the countdown button gets current values without refresh() pushing them in.
    countdown.isDisabled = [this] {
        return ConnectButtonState::of(access().status(), access().waiting(),
                                      context_.locale().translations())
            .disabled;
    };
    countdown.countdownLabel = [this](int remaining) {
        return context_.locale().translations().anonymisationPlatform().retryingInSeconds(
            remaining);
    };
    countdown.plainLabel = [this] {
        return ConnectButtonState::of(access().status(), access().waiting(),
                                      context_.locale().translations())
            .label;
    };
    countdown.typeSource = [this] {
        return ConnectButtonState::of(access().status(), access().waiting(),
                                      context_.locale().translations())
            .type;
    };
    countdown_ = new components::DVCountdownButton(countdown, connectStack_);
    countdown_->setObjectName(QStringLiteral("countdownButton"));
    connectStack_->addWidget(countdown_);
    layout->addWidget(connectStack_);
    layout->addSpacing(20);

    // The boxes start unchecked and get their stored values from refresh(). Their callbacks all go
    // to onSwitch(), which may refuse the change.
    autoRetry_ = new DVCheckbox(
        false, [this](bool on) { onSwitch(Switch::autoRetry, on); }, column);
    killSwitch_ = new DVCheckbox(
        false, [this](bool on) { onSwitch(Switch::killSwitch, on); }, column);
    startOnBoot_ = new DVCheckbox(
        false, [this](bool on) { onSwitch(Switch::startOnBoot, on); }, column);
    autoRetry_->setObjectName(QStringLiteral("autoRetry"));
    killSwitch_->setObjectName(QStringLiteral("killSwitch"));
    startOnBoot_->setObjectName(QStringLiteral("startOnBoot"));
    layout->addWidget(switchRow(autoRetry_, autoRetryLabel_));
    layout->addSpacing(10);
    layout->addWidget(switchRow(killSwitch_, killSwitchLabel_));
    layout->addSpacing(10);
    layout->addWidget(switchRow(startOnBoot_, startOnBootLabel_));
    layout->addSpacing(20);

    DVButton::Options customize;
    customize.type = DVButtonType::link;
    customize.textAlignment = components::DVTextAlignment::left;
    customize.onPressed = [this] { access().toggleCustomNodes(); };
    customize_ = new DVButton(customize, column);
    customize_->setObjectName(QStringLiteral("customizeNodes"));
    layout->addWidget(customize_, 0, Qt::AlignLeft);
    // Edits the same access provider that this column shows; refresh() decides whether the panel
    // is visible.
    panel_ = new InvisibleAccessAdvancedCustomization(context_, column);
    layout->addWidget(panel_);
    layout->addStretch(1);
    return column;
}

// Moves the box into a new row beside a label and returns that label through the reference, so the
// caller's member is set for retranslate(). The row is first made a child of the box's present
// parent, which must be read before the box is moved.
QWidget* InvisibleAccessLeft::switchRow(DVCheckbox* box, QLabel*& label) {
    auto* row = new QWidget(box->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    box->setParent(row);
    label = textLabel(row, 14);
    // The buddy link lets a mnemonic in the label's text move the focus to the box.
    label->setBuddy(box);
    layout->addWidget(box, 0, Qt::AlignVCenter);
    layout->addWidget(label, 1, Qt::AlignVCenter);
    return row;
}

void InvisibleAccessLeft::retranslate() {
    const auto texts = context_.locale().translations();
    title_->setText(QStringLiteral("Invisible Access"));
    selectCountry_->setLabel(texts.invisibleAccess().selectTargetCountry());
    autoRetryLabel_->setText(
        texts.invisibleAccess().autoRetryOnConnectionLostPreserveConnectivity());
    killSwitchLabel_->setText(texts.invisibleAccess().killSwitchModePreserveAnonymity());
    startOnBootLabel_->setText(texts.common().startOnAppsBoot());
    customize_->setLabel(texts.invisibleAccess().advanced().customizeNodes());
    // The box and its text are separate widgets, so the name is copied over for assistive tools.
    // This must follow the setText() calls above, whose results it reads back.
    autoRetry_->setAccessibleName(autoRetryLabel_->text());
    killSwitch_->setAccessibleName(killSwitchLabel_->text());
    startOnBoot_->setAccessibleName(startOnBootLabel_->text());
}

// An empty text brings the column back; other text replaces the whole column with the message. The
// map button is outside the stack and is not affected.
void InvisibleAccessLeft::setErrorText(const QString& text) {
    error_->setText(text);
    pages_->setCurrentWidget(text.isEmpty() ? static_cast<QWidget*>(scroll_) : error_);
}

QString InvisibleAccessLeft::errorText() const {
    return error_->text();
}

// The answer follows the page last chosen by refresh(), so it can change with the route status.
DVButton* InvisibleAccessLeft::shownConnectButton() const {
    return connectStack_->currentWidget() == countdown_ ? countdown_->button() : connect_;
}

// Brings the state-dependent widgets up to date from the providers. It runs after provider and
// locale changes, on resizing and after a refused switch, so it must stay cheap and must not start
// actions on the route.
void InvisibleAccessLeft::refresh() {
    const auto texts = context_.locale().translations();
    const UserRouteStatus status = access().status();
    const bool inactive = status == UserRouteStatus::ROUTE_INACTIVE;

    // Statuses other than active and inactive, such as PENDING_START or RECONNECTING, show as
    // loading.
    indicator_->setState(status == UserRouteStatus::ROUTE_ACTIVE
                             ? components::DVStatusIndicatorState::active
                         : inactive ? components::DVStatusIndicatorState::inactive
                                    : components::DVStatusIndicatorState::loading);
    status_->setText(
        texts.status().statusStatus(providers::GlobalProvider::statusText(texts, status)));
    indicator_->setAccessibleName(status_->text());
    devedade_->setText(devedadeText(access(), texts).toRichText());
    // The target can be chosen only while the route is inactive.
    selectCountry_->setEnabled(inactive);

    const ConnectButtonState button = ConnectButtonState::of(status, access().waiting(), texts);
    // The countdown button reads its label, type and disabled flag through its callbacks, so a
    // refresh is enough; the plain button has to be given all three. PENDING_RECONNECTION takes
    // the first branch, PENDING_START the second.
    if (button.countdown) {
        connectStack_->setCurrentWidget(countdown_);
        countdown_->refresh();
    } else {
        connectStack_->setCurrentWidget(connect_);
        connect_->setLabel(button.label);
        connect_->setType(button.type);
        connect_->setEnabled(!button.disabled);
    }

    // Writing the stored values back also undoes the check mark of a click that onSwitch()
    // refused.
    autoRetry_->setChecked(access().autoRetry());
    killSwitch_->setChecked(access().killSwitch());
    startOnBoot_->setChecked(access().routeConstraint().startOnBoot);

    const bool showPanel = access().showCustomNodes();
    // The link and the panel replace each other: exactly one of them is set visible.
    customize_->setVisible(!showPanel);
    panel_->setVisible(showPanel);

    // The width of the top-level window counts here, not that of this column, as toggleMap()
    // resizes the window too.
    const bool wide = MapWidth::showsMap(window()->width());
    mapToggle_->setVisible(access().canToggleMap());
    mapToggle_->setLabel(wide ? texts.common().hideMap() : texts.common().showMap());
    mapToggle_->setLeadingIcon(wide ? std::nullopt
                                    : std::optional(components::MaterialIcon::language));
    // Has to come after the label and icon are set, because both can change the size the button
    // asks for.
    placeMapToggle();
}

// A new size moves the corner where the map button sits, and a new window width can change its
// label and icon; refresh() covers both.
void InvisibleAccessLeft::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

// Puts the button in the lower right corner, 12 from the bottom and 12 + 24 / 2 = 24 from the
// right. In a 400 by 600 widget, a size hint of 100 by 32 gives x = 276 and y = 556.
void InvisibleAccessLeft::placeMapToggle() {
    mapToggle_->adjustSize();
    const QSize size = mapToggle_->sizeHint();
    mapToggle_->setGeometry(width() - size.width() - kMapToggleMargin - kSideMargin / 2,
                            height() - size.height() - kMapToggleMargin, size.width(),
                            size.height());
    // Keeps the button above pages_, which fills the same area.
    mapToggle_->raise();
}

// Handles a click on one of the three boxes. The settings may be changed only while the route is
// inactive; otherwise the box goes back to the stored value and an alert explains why.
void InvisibleAccessLeft::onSwitch(Switch which, bool wanted) {
    const auto texts = context_.locale().translations();
    if (access().status() != UserRouteStatus::ROUTE_INACTIVE) {
        // Resets the box before the alert is requested, since the click has already changed its
        // mark.
        refresh();
        showAlertCannotChangeData(context_);
        return;
    }
    switch (which) {
        case Switch::autoRetry:
            showOutcomeOf(context_, access().setAutoRetry(wanted), "switching automatic retry");
            break;
        case Switch::killSwitch:
            // The kill switch depends on automatic retry. Without it the click is undone as above,
            // and the return keeps setKillSwitch() from being reached.
            if (!access().autoRetry()) {
                refresh();
                showAlert(context_,
                          texts.invisibleAccess().killSwitchRequiresAutoReconnectToBeEnabled());
                return;
            }
            showOutcomeOf(context_, access().setKillSwitch(wanted), "switching the kill switch");
            break;
        case Switch::startOnBoot:
            showOutcomeOf(context_, access().setStartOnBoot(wanted), "switching start on boot");
            break;
    }
}

// Offers the automatic choice followed by the countries of the pool, and stores the pick as the
// constraint of the holo role. The list shown is one entry longer than the pool, so dialog indexes
// are one ahead of pool indexes.
void InvisibleAccessLeft::chooseTargetCountry() {
    const auto texts = context_.locale().translations();
    const QString automatic = texts.invisibleAccess().advanced().automatic();
    QStringList entries{automatic};
    // A copy, which the callback below keeps as well, so a pool that changes while the dialog is
    // open cannot shift the meaning of an index.
    std::vector<std::string> countries = access().countryPool(models::NodeRole::holo);
    for (const auto& country : countries) {
        entries << QString::fromStdString(country);
    }
    // indexOf() gives -1 when the country shown is not in the list, so the dialog may be opened
    // with no matching entry.
    const int selected = int(entries.indexOf(shownDevedadeCountry(access(), texts)));
    // The callback holds the context's address and its own list instead of this widget, so the
    // context must outlive the dialog.
    components::showSelectDialog(
        this,
        [context = &context_, countries](int index) {
            // Starts from an empty constraint, so an address stored earlier is not carried over
            // into the new choice.
            models::DrevikNodeConstraint constraint;
            // Index 0 is the automatic entry and leaves the constraint empty; index 3 takes
            // countries[2].
            if (index > 0) {
                constraint.country = countries.at(std::size_t(index - 1));
            }
            showOutcomeOf(
                *context,
                context->invisibleAccess().setNodeConstraint(models::NodeRole::holo, constraint),
                "storing the access route's Devedade");
        },
        entries, texts.invisibleAccess().selectTargetCountry(), selected);
}

// Shared by the plain and the countdown button. Whether to connect or disconnect is left to the
// provider, so neither button passes on what its label said.
void InvisibleAccessLeft::pressConnect() {
    showOutcomeOf(context_, access().connectOrDisconnect(), "connecting or disconnecting access");
}

// Changes nothing but the window's width, from which refresh() derives whether the map counts as
// shown; no separate flag has to be kept in step.
void InvisibleAccessLeft::toggleMap() {
    QWidget* frame = window();
    frame->resize(MapWidth::toggled(frame->width()));
}

}  // namespace drevik::screens
