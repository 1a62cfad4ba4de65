/*
 * Shows and controls the gateway in one scrolling column, which an error page can replace. The
 * state lives in the providers: their change signals lead to refresh, which copies it into the
 * widgets, so handlers write to a provider and leave the display to refresh. While the privacy
 * route reconnects, the connect button gives way to a countdown button that acts on that route
 * instead of the gateway's. The column must be built before retranslate and refresh run, since
 * both write to widgets created there.
 */
#include "screens/gateway/BrellocLeft.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocumentFragment>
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
#include "providers/BrellocProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/Detached.h"
#include "screens/access/ConnectButtonState.h"
#include "screens/common/Alerts.h"
#include "screens/gateway/BrellocAdvancedCustomization.h"
#include "screens/gateway/DataSourceDialog.h"
#include "screens/gateway/GatewayTexts.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;
using components::DVCheckbox;
using models::UserRouteStatus;

namespace {

constexpr int kColumnMargin = 24;
constexpr int kStartButtonHeight = 44;

// Changes a copy of the label's palette and sets it back, so its other colours stay; WindowText is
// the role a QLabel draws its text with.
void colourText(QLabel* label, QColor colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* columnLabel(QWidget* parent, qreal size, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(parent);
    label->setFont(components::KitFonts::text(size, weight));
    label->setWordWrap(true);
    colourText(label, components::colours::navy);
    return label;
}

// Makes a left-aligned link button; the callback is moved into the options, so the caller's lambda
// ends up owned by them.
DVButton* gatewayLinkButton(QWidget* parent, std::function<void()> onPressed) {
    DVButton::Options options;
    options.type = DVButtonType::link;
    options.textAlignment = components::DVTextAlignment::left;
    options.onPressed = std::move(onPressed);
    return new DVButton(options, parent);
}

// Whole seconds until the service retries the privacy route; none when it cannot say.
QCoro::Task<std::optional<int>> privacyRetrySeconds(providers::GlobalProvider* global) {
    const auto route = global->accessRoute();
    if (!route) {
        co_return std::nullopt;
    }
    // The co_await sits inside the try so that a failure of the awaited call also ends as no
    // value; outside it, the exception would leave the coroutine and reach the countdown button.
    try {
        co_return co_await global->getAutoReconnectStatus(route->id);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

}  // namespace

BrellocLeft::BrellocLeft(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("brellocLeft"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    error_ = columnLabel(pages_, 14, QFont::DemiBold);
    error_->setObjectName(QStringLiteral("gatewayError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setContentsMargins(kColumnMargin, 0, kColumnMargin, 0);
    colourText(error_, components::colours::errorRed);
    pages_->addWidget(error_);

    scroll_ = new QScrollArea(pages_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area itself out of the tab order, so Tab goes straight to the controls in
    // the column.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // Builds the column's widgets and sets the member pointers to them. It has to come before the
    // connections and the first retranslate and refresh below, which use those pointers without a
    // null check.
    scroll_->setWidget(buildColumn());
    components::KitScrollBars::apply(scroll_);
    pages_->addWidget(scroll_);
    pages_->setCurrentWidget(scroll_);

    connect(&gateway(), &providers::BrellocProvider::changed, this, &BrellocLeft::refresh);
    connect(&access(), &providers::InvisibleAccessProvider::changed, this, &BrellocLeft::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this, &BrellocLeft::refresh);
    // A new language needs both calls: retranslate sets the fixed texts, and refresh the lines
    // whose wording depends on the current state.
    connect(&context.locale(), &i18n::LocaleSettings::localeChanged, this, [this] {
        retranslate();
        refresh();
    });
    retranslate();
    refresh();
}

providers::BrellocProvider& BrellocLeft::gateway() const {
    return context_.brelloc();
}

providers::InvisibleAccessProvider& BrellocLeft::access() const {
    return context_.invisibleAccess();
}

QWidget* BrellocLeft::buildColumn() {
    // Has no parent at first; the scroll area takes ownership when the constructor hands the
    // column to setWidget.
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("gatewayColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(kColumnMargin, 24, kColumnMargin, 24);
    layout->setSpacing(0);

    title_ = columnLabel(column, 22, QFont::Bold);
    layout->addWidget(title_);
    layout->addSpacing(16);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(10);
    indicator_ =
        new components::DVStatusIndicator(14, components::DVStatusIndicatorState::inactive, column);
    status_ = columnLabel(column, 15, QFont::DemiBold);
    status_->setObjectName(QStringLiteral("gatewayStatus"));
    statusRow->addWidget(indicator_, 0, Qt::AlignVCenter);
    statusRow->addWidget(status_, 1);
    layout->addLayout(statusRow);
    layout->addSpacing(16);

    dataSource_ = columnLabel(column, 14);
    dataSource_->setObjectName(QStringLiteral("dataSourceText"));
    // Rich text because refresh writes markup here; it also reads this markup back to make the
    // plain description for screen readers.
    dataSource_->setTextFormat(Qt::RichText);
    layout->addWidget(dataSource_);
    layout->addSpacing(6);
    changeDataSource_ = gatewayLinkButton(column, [this] { chooseDataSource(); });
    changeDataSource_->setObjectName(QStringLiteral("changeDataSource"));
    layout->addWidget(changeDataSource_, 0, Qt::AlignLeft);
    layout->addSpacing(16);

    devedade_ = columnLabel(column, 14);
    devedade_->setObjectName(QStringLiteral("devedadeText"));
    devedade_->setTextFormat(Qt::RichText);
    layout->addWidget(devedade_);
    layout->addSpacing(6);
    selectCountry_ = gatewayLinkButton(column, [this] { chooseTargetCountry(); });
    selectCountry_->setObjectName(QStringLiteral("selectTargetCountry"));
    layout->addWidget(selectCountry_, 0, Qt::AlignLeft);
    layout->addSpacing(20);

    // Holds the plain and the countdown button in one place at one fixed height, so swapping them
    // in refresh does not move the rows below.
    connectStack_ = new QStackedWidget(column);
    connectStack_->setFixedHeight(kStartButtonHeight);
    DVButton::Options press;
    press.height = kStartButtonHeight;
    press.width = DVButton::kFullWidth;
    press.onPressed = [this] { pressConnect(); };
    connect_ = new DVButton(press, connectStack_);
    connect_->setObjectName(QStringLiteral("connectButton"));
    connectStack_->addWidget(connect_);

    // While the privacy route reconnects the button is the access page's own: its countdown,
    // its label, and pressing it stops every route.
    const auto accessButton = [this] {
        // Computed anew at each call and copied into the callbacks below, so the disabled state,
        // label and type follow the same rule and pick up the current status and language.
        return ConnectButtonState::of(access().status(), access().waiting(),
                                      context_.locale().translations());
    };
    components::DVCountdownButton::Options countdown;
    countdown.height = kStartButtonHeight;
    countdown.width = DVButton::kFullWidth;
    // Captures the global provider alone and not the page, so the waiting coroutine does not touch
    // this widget.
    countdown.periodSource = [global = &context_.global()] { return privacyRetrySeconds(global); };
    countdown.onPressed = [this] {
        // The lambda captures nothing and takes its references as parameters. Parameters are kept
        // in the coroutine's frame, whereas captures would go with the temporary lambda at the end
        // of this statement, while the coroutine may still be suspended. The page is not used
        // after the await either, so just the provider and the context must outlive it.
        runtime::runDetached(
            [](providers::InvisibleAccessProvider& access,
               providers::AppContext& context) -> QCoro::Task<void> {
                const providers::FlowOutcome outcome = co_await access.connectOrDisconnect();
                if (outcome.alert) {
                    showAlert(context, *outcome.alert);
                }
            }(access(), context_),
            "stopping the reconnecting route");
    };
    countdown.isDisabled = [accessButton] { return accessButton().disabled; };
    countdown.countdownLabel = [this](int remaining) {
        return context_.locale().translations().anonymisationPlatform().retryingInSeconds(
            remaining);
    };
    countdown.plainLabel = [accessButton] { return accessButton().label; };
    countdown.typeSource = [accessButton] { return accessButton().type; };
    countdown_ = new components::DVCountdownButton(countdown, connectStack_);
    countdown_->setObjectName(QStringLiteral("countdownButton"));
    connectStack_->addWidget(countdown_);
    layout->addWidget(connectStack_);
    layout->addSpacing(20);

    // The three boxes start unchecked; the refresh at the end of the constructor sets them to the
    // stored values.
    autoRetry_ = new DVCheckbox(
        false, [this](bool on) { onSwitch(Switch::autoRetry, on); }, column);
    killSwitch_ = new DVCheckbox(
        false, [this](bool on) { onSwitch(Switch::killSwitch, on); }, column);
    startOnBoot_ = new DVCheckbox(
        false, [this](bool on) { onSwitch(Switch::startOnBoot, on); }, column);
    autoRetry_->setObjectName(QStringLiteral("autoRetry"));
    killSwitch_->setObjectName(QStringLiteral("killSwitch"));
    startOnBoot_->setObjectName(QStringLiteral("startOnBoot"));
    // Also fills the label pointer passed as the second argument, which retranslate needs.
    layout->addWidget(switchRow(autoRetry_, autoRetryLabel_));
    layout->addSpacing(10);
    layout->addWidget(switchRow(killSwitch_, killSwitchLabel_));
    layout->addSpacing(10);
    layout->addWidget(switchRow(startOnBoot_, startOnBootLabel_));
    layout->addSpacing(20);

    // Flips the same flag as the panel's own hide action. refresh then shows either this link or
    // the panel.
    customize_ = gatewayLinkButton(column, [this] { access().toggleCustomNodes(); });
    customize_->setObjectName(QStringLiteral("customizeNodes"));
    layout->addWidget(customize_, 0, Qt::AlignLeft);
    panel_ = new BrellocAdvancedCustomization(context_, column);
    layout->addWidget(panel_);
    layout->addStretch(1);
    return column;
}

// Puts a box and a new label in one row. The label is returned through the reference, so the
// member passed in is set by this call and is not valid before it.
QWidget* BrellocLeft::switchRow(DVCheckbox* box, QLabel*& label) {
    auto* row = new QWidget(box->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Must come after the row is created, because the row takes the box's previous parent as its
    // own.
    box->setParent(row);
    label = columnLabel(row, 14);
    // Ties the label to the box, so a mnemonic in the label's text moves the focus there.
    label->setBuddy(box);
    layout->addWidget(box, 0, Qt::AlignVCenter);
    layout->addWidget(label, 1, Qt::AlignVCenter);
    return row;
}

void BrellocLeft::retranslate() {
    const auto texts = context_.locale().translations();
    title_->setText(texts.noTranslate().brelloc());
    changeDataSource_->setLabel(texts.invisibleAccess().changeDataSource());
    selectCountry_->setLabel(texts.invisibleAccess().selectTargetCountry());
    autoRetryLabel_->setText(
        texts.invisibleAccess().autoRetryOnConnectionLostPreserveConnectivity());
    killSwitchLabel_->setText(texts.invisibleAccess().killSwitchModePreserveAnonymity());
    startOnBootLabel_->setText(texts.common().startOnAppsBoot());
    customize_->setLabel(texts.invisibleAccess().advanced().customizeNodes());
    // The accessible names are read back from the labels, so these lines must stay below the ones
    // that set the label texts.
    autoRetry_->setAccessibleName(autoRetryLabel_->text());
    killSwitch_->setAccessibleName(killSwitchLabel_->text());
    startOnBoot_->setAccessibleName(startOnBootLabel_->text());
    // Passes the stored text in again so that the contact line under an error appears in the new
    // language; with no error this just keeps the column in view.
    setErrorText(errorText_);
}

// Switches between the error page and the column. The text is stored as given, without the contact
// line added for display, so that calling this again with errorText_ does not add that line twice.
// An empty text brings the column back.
void BrellocLeft::setErrorText(const QString& text) {
    errorText_ = text;
    if (!text.isEmpty()) {
        error_->setText(
            text + QStringLiteral("\n\n") +
            context_.locale().translations().error().pleaseContactDrevikIfTheErrorStillPersists());
    }
    // The cast gives both branches the common type QWidget*; a scroll area pointer and a label
    // pointer do not convert to each other.
    pages_->setCurrentWidget(text.isEmpty() ? static_cast<QWidget*>(scroll_) : error_);
}

// Asks the stack which button is in front rather than the route status, so the answer matches what
// is on screen even if the status has moved on since the last refresh.
DVButton* BrellocLeft::shownConnectButton() const {
    return connectStack_->currentWidget() == countdown_ ? countdown_->button() : connect_;
}

// Looks at the access provider's route, not the gateway's; refresh uses the answer to choose
// between the two buttons.
bool BrellocLeft::privacyRouteReconnecting() const {
    const UserRouteStatus status = access().status();
    return status == UserRouteStatus::RECONNECTING ||
           status == UserRouteStatus::RECONNECTING_WITH_KILLSW ||
           status == UserRouteStatus::PENDING_RECONNECTION;
}

// Copies the providers' current state into the widgets. It can run at any moment and repeatedly,
// so it sets each value outright and does not depend on what was shown before.
void BrellocLeft::refresh() {
    const auto texts = context_.locale().translations();
    const UserRouteStatus status = gateway().routeStatus();
    const bool inactive = status == UserRouteStatus::ROUTE_INACTIVE;

    // Just two states have their own picture; any other, such as RECONNECTING, shows as loading.
    indicator_->setState(status == UserRouteStatus::ROUTE_ACTIVE
                             ? components::DVStatusIndicatorState::active
                         : inactive ? components::DVStatusIndicatorState::inactive
                                    : components::DVStatusIndicatorState::loading);
    status_->setText(
        texts.status().statusStatus(providers::GlobalProvider::statusText(texts, status)));
    indicator_->setAccessibleName(status_->text());
    dataSource_->setText(dataSourceLine(gateway(), texts));
    // The data source and the target country can be changed only while the gateway is fully
    // inactive, not while it is starting or stopping.
    changeDataSource_->setEnabled(inactive);
    devedade_->setText(gatewayDevedadeText(gateway(), access(), texts).toRichText());
    selectCountry_->setEnabled(inactive);
    // The choices show in the lines above the links; a reader on a link hears them too.
    changeDataSource_->setAccessibleDescription(
        QTextDocumentFragment::fromHtml(dataSource_->text()).toPlainText());
    selectCountry_->setAccessibleDescription(gatewayDevedadeCountry(gateway(), access(), texts));

    if (privacyRouteReconnecting()) {
        connectStack_->setCurrentWidget(countdown_);
        // The countdown button takes its label, type and disabled state from the callbacks given
        // in buildColumn, so it is told to ask them again.
        countdown_->refresh();
    } else {
        // The gateway has no waiting state of its own: its label follows its route.
        const ConnectButtonState button = ConnectButtonState::of(status, false, texts);
        connectStack_->setCurrentWidget(connect_);
        connect_->setLabel(button.label);
        connect_->setType(button.type);
        // Also disabled while the gateway provider is busy, so a second press cannot start another
        // run during the first.
        connect_->setEnabled(!button.disabled && !gateway().busy());
    }

    // Sets the boxes from the stored values; onSwitch relies on this to undo a click it refuses.
    autoRetry_->setChecked(gateway().autoRetry());
    killSwitch_->setChecked(gateway().killSwitch());
    startOnBoot_->setChecked(gateway().brellocConstraint().startOnBoot);

    // The link and the panel are never shown together: the link opens the panel, and the panel has
    // its own way to hide itself.
    const bool showPanel = access().showCustomNodes();
    customize_->setVisible(!showPanel);
    panel_->setVisible(showPanel);
}

void BrellocLeft::onSwitch(Switch which, bool wanted) {
    const auto texts = context_.locale().translations();
    if (gateway().routeStatus() != UserRouteStatus::ROUTE_INACTIVE) {
        // The click has already changed the box, so refresh puts the stored value back before the
        // alert appears. The same order is kept in the kill switch case below.
        refresh();
        showAlertCannotChangeData(context_);
        return;
    }
    switch (which) {
        case Switch::autoRetry:
            gateway().setAutoRetry(wanted);
            break;
        case Switch::killSwitch:
            // The kill switch depends on auto retry: while that is off, the click is undone and
            // the alert names the requirement.
            if (!gateway().autoRetry()) {
                refresh();
                showAlert(context_,
                          texts.invisibleAccess().killSwitchRequiresAutoReconnectToBeEnabled());
                return;
            }
            gateway().setKillSwitch(wanted);
            break;
        case Switch::startOnBoot:
            // Unlike the two switches above, this call has a result to report, which goes to
            // showOutcomeOf.
            showOutcomeOf(context_, gateway().setStartOnBoot(wanted), "switching start on boot");
            break;
    }
}

void BrellocLeft::chooseDataSource() {
    DataSourceDialog::open(this, context_);
}

void BrellocLeft::chooseTargetCountry() {
    const auto texts = context_.locale().translations();
    // Entry 0 is the automatic choice and the countries follow it, so a country's place in the
    // list is one more than its index in the pool.
    QStringList entries{texts.invisibleAccess().advanced().automatic()};
    // A copy, which the callback below copies again, so the chosen index still refers to the list
    // the user saw if the pool changes while the dialog is open.
    const std::vector<std::string> countries = access().countryPool(models::NodeRole::holo);
    for (const auto& country : countries) {
        entries << QString::fromStdString(country);
    }
    // Finds the present choice by its displayed text; if that is no longer among the entries,
    // indexOf gives -1.
    const int selected = int(entries.indexOf(gatewayDevedadeCountry(gateway(), access(), texts)));
    components::showSelectDialog(
        this,
        [context = &context_, countries](int index) {
            models::DrevikNodeConstraint constraint;
            // With the countries DE and FR, index 2 picks countries.at(1), FR. Index 0 leaves the
            // constraint as constructed, with no country set.
            if (index > 0) {
                constraint.country = countries.at(std::size_t(index - 1));
            }
            showOutcomeOf(*context,
                          context->brelloc().setNodeConstraint(models::NodeRole::holo, constraint),
                          "storing the gateway's Devedade");
        },
        entries, texts.invisibleAccess().selectTargetCountry(), selected);
}

// Leaves it to the provider to decide between connecting and disconnecting, and shows an alert if
// the outcome carries one. As with the countdown button, the references are coroutine parameters
// and the page itself is not used after the await. Nothing is refreshed here: the label follows
// when the provider signals a change.
void BrellocLeft::pressConnect() {
    runtime::runDetached(
        [](providers::BrellocProvider& gateway,
           providers::AppContext& context) -> QCoro::Task<void> {
            const providers::FlowOutcome outcome = co_await gateway.connectOrDisconnect();
            if (outcome.alert) {
                showAlert(context, *outcome.alert);
            }
        }(gateway(), context_),
        "starting or stopping the gateway");
}

}  // namespace drevik::screens
