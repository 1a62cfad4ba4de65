/*
 * Builds the application settings dialog and the two smaller dialogs it leads to, the restart
 * confirmation and the private DNS warning. SettingsContent first reads everything from the
 * service, keeping its controls disabled until that succeeds, and then holds the values in members
 * that redraw() copies into the switches and menus. Launch at startup, log timestamps and the DNS
 * server are applied directly. The debug level and the connection port need a restart, so they
 * pass through the confirmation, whose button runs restartService(). Calls to the service are
 * coroutines, and those of SettingsContent hold an epoch ticket so that a late answer does not
 * reach a destroyed widget.
 */
#include "screens/settings/SettingsDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"
#include "components/kit/KitStyleSheets.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AuthProvider.h"
#include "providers/FailurePolicy.h"
#include "runtime/Detached.h"
#include "screens/common/Alerts.h"
#include "screens/common/ChoiceText.h"
#include "screens/settings/RefreshMenu.h"
#include "screens/settings/SettingsControls.h"

namespace drevik::screens {

using namespace std::chrono_literals;
using components::DVButton;
using components::DVCheckbox;
using components::DVInput;

namespace {

// The width of all three dialogs' bodies. Less a margin of 20 on both sides it leaves 276 pixels
// for text, the figure used below to work out the height of wrapped messages.
constexpr int kContentWidth = 316;
constexpr int kDialogSideMargin = 20;

QFrame* settingsDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(components::styles::filledLine(components::colours::lineGrey));
    return line;
}

// Moves the control into the new row, so whatever parent it was created with is only temporary and
// the row owns it from here on.
QWidget* settingsRow(QWidget* parent, const QString& text, QWidget* control) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    QLabel* label = components::navyLabel(text, 14, row);
    // On Linux a drop-down's name is its current entry; what it sets comes from its label.
    label->setBuddy(control);
    layout->addWidget(label, 1);
    control->setParent(row);
    layout->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

// The switch at 70 % of the kit's size.
DVCheckbox* settingsSwitch(QWidget* parent) {
    auto* box = new DVCheckbox(false, {}, parent);
    const QSize full = box->sizeHint();
    // The fraction is cut off, so a hint of 44 by 25 would give 30 by 17. The lower bound of 1
    // keeps the switch from vanishing if the hint is empty.
    box->setFixedSize(qMax(1, int(full.width() * 0.7)), qMax(1, int(full.height() * 0.7)));
    return box;
}

// Settings, configuration and button pointer are taken by value, because the confirmation that
// started this may close while the restart is awaited; `context` is a reference and must outlive
// the call. The alert text has to be fetched inside the catch block, since the policy works on the
// exception being handled. After a success the button is left in its loading state.
QCoro::Task<void> restartService(providers::AppContext& context,
                                 providers::ApplicationSettings settings, models::SDKConfig config,
                                 QPointer<DVButton> confirm) {
    try {
        co_await settings.applyAndRestart(std::move(config));
    } catch (...) {
        // The failure policy rethrows what is not a refusal. Refused before the restart: the
        // service keeps what it had, and the user may try again.
        const QString alert = providers::failures::alertText(context, "Restarting the service");
        // Null once the confirmation has been closed; the alert is shown all the same.
        if (confirm) {
            confirm->setLoading(false);
        }
        showAlert(context, alert);
    }
}

}  // namespace

// ---- SettingsContent ----

SettingsContent::SettingsContent(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), settings_(context) {
    const auto texts = context_.locale().translations();
    setObjectName(QStringLiteral("applicationSettings"));
    setFixedWidth(kContentWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kDialogSideMargin, 0, kDialogSideMargin, 12);
    column->setSpacing(0);

    launch_ = settingsSwitch(this);
    launch_->setObjectName(QStringLiteral("launchAtStartup"));
    launch_->setAccessibleName(texts.settings().launchAtComputersStartup());
    // The choice is kept in launchAtStartup_ as well, or the next redraw() would turn the switch
    // back.
    launch_->setOnChanged([this](bool on) {
        launchAtStartup_ = on;
        settings_.setLaunchAtStartup(on);
    });
    column->addWidget(settingsRow(this, texts.settings().launchAtComputersStartup(), launch_));
    column->addWidget(settingsDivider(this));

    debug_ = settingsSwitch(this);
    debug_->setObjectName(QStringLiteral("debugLog"));
    debug_->setAccessibleName(texts.settings().enableDebugLog());
    // The switch's new value is ignored: the level to ask for is worked out from config_.
    debug_->setOnChanged([this](bool) { toggleDebug(); });
    column->addWidget(settingsRow(this, texts.settings().enableDebugLog(), debug_));
    column->addWidget(settingsDivider(this));

    timestamps_ = settingsSwitch(this);
    timestamps_->setObjectName(QStringLiteral("logTimestamps"));
    timestamps_->setAccessibleName(texts.settings().enableLogTimestamp());
    timestamps_->setOnChanged([this](bool on) { toggleTimestamps(on); });
    column->addWidget(settingsRow(this, texts.settings().enableLogTimestamp(), timestamps_));
    column->addWidget(settingsDivider(this));

    column->addSpacing(15);
    // Goes into the column without settingsRow(), because it brings its own label and layout.
    refresh_ = new RefreshMenu(context_, this);
    column->addWidget(refresh_);
    column->addSpacing(15);
    column->addWidget(settingsDivider(this));

    port_ = settingsDropDown(choiceTexts(texts, providers::ApplicationSettings::connectionPorts()),
                             texts.settings().port().connectionPort(), this);
    port_->setObjectName(QStringLiteral("connectionPort"));
    // The activated signal is sent for the user's own choice, not when redraw() sets the index.
    connect(port_, &QComboBox::activated, this, &SettingsContent::choosePort);
    column->addWidget(settingsRow(this, texts.settings().port().connectionPort(), port_));

    column->addSpacing(20);
    auto* dnsRow = new QWidget(this);
    auto* dnsLayout = new QHBoxLayout(dnsRow);
    dnsLayout->setContentsMargins(0, 0, 0, 0);
    dnsLayout->addWidget(components::navyLabel(
                             texts.settings().changeDnsServer() + QStringLiteral(": "), 14, dnsRow),
                         1);
    // The filter lets through digits and dots only, so IPv4 addresses can be typed but the colons
    // and letters of IPv6 cannot.
    dns_ = new DVInput(
        {.type = components::DVInputType::ipAddr,
         .label = texts.common().address(),
         .width = 110,
         .height = 40,
         .inputFilters = {[](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); }}},
        dnsRow);
    dns_->setObjectName(QStringLiteral("dnsServer"));
    dns_->editor()->setAccessibleName(texts.settings().changeDnsServer());
    // The address is applied when the field loses focus, which eventFilter() watches for. The
    // filter uses dns_, so it is installed only after dns_ has been assigned.
    dns_->editor()->installEventFilter(this);
    dnsLayout->addWidget(dns_);
    column->addWidget(dnsRow);

    column->addStretch(1);
    column->addSpacing(16);
    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("version"));
    version_->setAlignment(Qt::AlignCenter);
    version_->setFont(components::KitFonts::text(12));
    column->addWidget(version_);

    loadError_ = new QWidget(this);
    loadError_->setObjectName(QStringLiteral("settingsLoadError"));
    auto* errorColumn = new QVBoxLayout(loadError_);
    errorColumn->setContentsMargins(0, 8, 0, 0);
    loadErrorText_ = components::navyLabel({}, 14, loadError_);
    loadErrorText_->setWordWrap(true);
    // Text from the service, never markup.
    loadErrorText_->setTextFormat(Qt::PlainText);
    errorColumn->addWidget(loadErrorText_);
    // A retry first clears the error, which hides this panel and its button, so the button cannot
    // be pressed again while the settings are being read.
    retry_ = new DVButton({.label = texts.auditLog().retry(),
                           .onPressed =
                               [this] {
                                   showLoadState({});
                                   runtime::runDetached(load(), "reading the settings");
                               },
                           .height = 36,
                           .width = DVButton::kFullWidth},
                          loadError_);
    retry_->setObjectName(QStringLiteral("retrySettings"));
    errorColumn->addWidget(retry_);
    // Built last but placed first, so the error stands above the rows.
    column->insertWidget(0, loadError_);

    // Draws the starting values so that the rows are complete at once; the controls stay disabled
    // until load() has set loaded_.
    redraw();
    showLoadState({});
    // After the first frame, so the dialog shows before it waits on the service.
    QTimer::singleShot(10ms, this,
                       [this] { runtime::runDetached(load(), "reading the settings"); });
}

// Only looks at the event and then hands it on, so the editor still does its own work on losing
// focus.
bool SettingsContent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dns_->editor() && event->type() == QEvent::FocusOut) {
        leaveDns();
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> SettingsContent::load() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    try {
        // Both answers are collected in locals before any member changes. If the second read
        // fails, the members still hold what they had, not half of a new set.
        const providers::ApplicationSettingsSnapshot snapshot = co_await wanted(settings_.load());
        const QString server = co_await wanted(settings_.dnsServer());
        launchAtStartup_ = snapshot.launchAtStartup;
        config_ = snapshot.config;
        timestampsOn_ = config_.isEnableDatetimeLog;
        // The field and dnsStored_ get the same text, so leaving the field untouched is seen as no
        // change.
        dnsStored_ = server;
        dns_->setText(server);
    } catch (...) {
        // The failure policy rethrows what is not a refusal. A failure that comes after the
        // owner went must not touch it.
        wanted.throwIfAbandoned();
        // Nothing is sent until the settings are read: the controls stay disabled.
        showLoadState(providers::failures::alertText(context_, "Reading the settings"));
        co_return;
    }
    // Has to come before showLoadState(), which enables the controls according to this flag.
    loaded_ = true;
    redraw();
    showLoadState({});
}

// An empty text hides the error panel. Whether the controls are enabled depends on loaded_ and not
// on the text, so clearing the error for a retry does not unlock them.
void SettingsContent::showLoadState(const QString& error) {
    loadErrorText_->setText(error);
    loadError_->setVisible(!error.isEmpty());
    for (QWidget* control :
         std::initializer_list<QWidget*>{launch_, debug_, timestamps_, refresh_, port_, dns_}) {
        control->setEnabled(loaded_);
    }
}

QString SettingsContent::loadErrorText() const {
    // isHidden() tells whether the panel itself was hidden; isVisible() would also be false while
    // the dialog around it is not on screen.
    return loadError_->isHidden() ? QString() : loadErrorText_->text();
}

// Copies the members into the controls, so calling it after a refusal puts a switch back to the
// value still held.
void SettingsContent::redraw() {
    launch_->setChecked(launchAtStartup_);
    debug_->setChecked(config_.logLevel == models::SDKLogLevel::Debug);
    timestamps_->setChecked(timestampsOn_);
    {
        // A port that is not among the choices gives index -1 and leaves the menu without a
        // selection. The blocker keeps the index change from being announced.
        QSignalBlocker quiet(port_);
        port_->setCurrentIndex(providers::ApplicationSettings::connectionPorts().indexOf(
            providers::ApplicationSettings::portText(config_.sdkNodePort)));
    }
    // Until the version is known, three dots stand in its place.
    const auto& version = context_.auth().currentVersion();
    version_->setText(context_.locale().translations().common().versionVersion(
        version ? QString::fromStdString(version->tag) : QStringLiteral("...")));
}

void SettingsContent::toggleDebug() {
    // The switch shows the service's level, which changes only after the restart.
    redraw();
    // The configuration with the other level goes to the confirmation alone, so cancelling leaves
    // nothing to undo here.
    showRestartConfirmation(this, context_,
                            providers::ApplicationSettings::withDebugToggled(config_));
}

void SettingsContent::toggleTimestamps(bool enabled) {
    runtime::runDetached(applyTimestamps(enabled), "switching the log timestamps");
}

// The service is sent a clone, and the members change only after it has agreed.
QCoro::Task<void> SettingsContent::applyTimestamps(bool enabled) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Pending: the switch shows the choice, and takes no other until the service answers.
    timestamps_->setEnabled(false);
    const providers::FlowOutcome outcome =
        co_await wanted(settings_.setTimestamps(config_.clone(), enabled));
    timestamps_->setEnabled(true);
    if (outcome.alert) {
        // timestampsOn_ still has the old value at this point, so redrawing turns the switch back.
        redraw();
        showAlert(context_, *outcome.alert);
        co_return;
    }
    // Both copies are updated: timestampsOn_ drives the switch, and config_ is what a later debug
    // or port change sends with its restart. A stale flag there would undo this choice.
    timestampsOn_ = enabled;
    config_.isEnableDatetimeLog = enabled;
    redraw();
}

void SettingsContent::choosePort(int index) {
    const auto port = providers::ApplicationSettings::portFromText(
        providers::ApplicationSettings::connectionPorts().value(index));
    // Choosing the port already in use needs no restart; it counts as done and closes the dialog
    // if a close handler was set.
    if (port == config_.sdkNodePort) {
        if (onClose_) {
            onClose_();
        }
        return;
    }
    config_ = config_.clone();
    config_.sdkNodePort = port;
    redraw();
    // The timer gets its own copy, so the confirmation offers the port chosen now even if config_
    // changes in the 50 ms before it opens. The timer is tied to this widget and is dropped if the
    // widget goes first.
    const models::SDKConfig wanted = config_;
    QTimer::singleShot(50ms, this,
                       [this, wanted] { showRestartConfirmation(this, context_, wanted); });
}

// Runs whenever the field loses focus and sends only a text that differs from the stored one. The
// warning about a private address does not hold the change back; both start in this call.
void SettingsContent::leaveDns() {
    const QString text = dns_->text();
    if (text == dnsStored_) {
        return;
    }
    if (providers::ApplicationSettings::isPrivateAddress(text)) {
        showPrivateDnsWarning(this, context_);
    }
    runtime::runDetached(applyDnsServer(text), "changing the DNS server");
}

// The text is a copy, so what is stored at the end is the address that was sent, even if the field
// has been edited during the wait.
QCoro::Task<void> SettingsContent::applyDnsServer(QString text) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const providers::FlowOutcome outcome = co_await wanted(settings_.setDnsServer(text));
    if (outcome.alert) {
        // The field shows again what the service holds.
        dns_->setText(dnsStored_);
        showAlert(context_, *outcome.alert);
        co_return;
    }
    // Updated only on success. After a refusal the same address still differs from the stored one,
    // so entering it again sends it again.
    dnsStored_ = text;
}

// ---- the dialogs ----

components::ModalOverlay* showSettingsDialog(QWidget* view, providers::AppContext& context) {
    const QString title = context.locale().translations().settings().applicationSettings();
    auto* content = new SettingsContent(context);
    content->setMinimumHeight(381);
    auto* modal = new components::DVModal(title, content);
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, modal, title);
    // With no overlay there is nothing to close, so no handler is set. The guard turns null when
    // the overlay is destroyed, which makes a late call harmless.
    if (overlay) {
        QPointer<components::ModalOverlay> guard(overlay);
        content->setOnClose([guard] {
            if (guard) {
                guard->finish();
            }
        });
    }
    return overlay;
}

// Returns null when the overlay could not be opened, and then neither button has a handler. The
// configuration is applied only if the user confirms.
components::ModalOverlay* showRestartConfirmation(QWidget* view, providers::AppContext& context,
                                                  models::SDKConfig config) {
    const auto texts = context.locale().translations();
    const QString title = texts.settings().applicationSettings();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("restartConfirmation"));
    body->setFixedWidth(kContentWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kDialogSideMargin, 0, kDialogSideMargin, 20);
    column->setSpacing(0);
    QLabel* text =
        components::navyLabel(texts.settings().serviceRestartNeededDoYouWantToContinue(), 14, body);
    // Wrapped text asks for its height only once it knows its width: it is told now.
    text->setMinimumHeight(text->heightForWidth(kContentWidth - 2 * kDialogSideMargin));
    column->addWidget(text);
    column->addSpacing(20);
    auto* confirm = new DVButton({.label = texts.common().confirm(),
                                  .type = components::DVButtonType::primary,
                                  .height = 44,
                                  .width = DVButton::kFullWidth},
                                 body);
    confirm->setObjectName(QStringLiteral("confirmRestart"));
    column->addWidget(confirm);
    column->addSpacing(10);
    auto* cancel = new DVButton({.label = texts.common().cancel(),
                                 .type = components::DVButtonType::secondary,
                                 .height = 44,
                                 .width = DVButton::kFullWidth},
                                body);
    cancel->setObjectName(QStringLiteral("cancelRestart"));
    column->addWidget(cancel);
    auto* modal = new components::DVModal(title, body);
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, modal, title);
    if (!overlay) {
        return nullptr;
    }
    QPointer<components::ModalOverlay> guard(overlay);
    cancel->setOnPressed([guard] {
        if (guard) {
            guard->finish();
        }
    });
    providers::ApplicationSettings settings(context);
    // The handler keeps its own settings and configuration and passes copies on. After a refusal
    // the button leaves its loading state, and a second press still has the whole configuration to
    // send. `context` is captured by reference and must outlive the dialog.
    confirm->setOnPressed([&context, settings, config, confirm]() mutable {
        // Pressed once: the service goes away and the application reconnects on its own.
        confirm->setLoading(true);
        runtime::runDetached(restartService(context, settings, config, confirm),
                             "restarting the service");
    });
    return overlay;
}

// Purely a notice: it returns at once, and no answer goes back to the caller.
components::ModalOverlay* showPrivateDnsWarning(QWidget* view, providers::AppContext& context) {
    const auto texts = context.locale().translations();
    const QString title = texts.common().warning();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("privateDnsWarning"));
    body->setFixedWidth(kContentWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kDialogSideMargin, 0, kDialogSideMargin, 20);
    QLabel* text =
        components::navyLabel(texts.warning().privateDnsAddressMayCauseDnsLeaks(), 14, body);
    text->setMinimumHeight(text->heightForWidth(kContentWidth - 2 * kDialogSideMargin));
    column->addWidget(text);
    column->addSpacing(16);
    auto* understood = new DVButton(
        {.label = texts.warning().iUnderstand(), .height = 44, .width = DVButton::kFullWidth},
        body);
    understood->setObjectName(QStringLiteral("iUnderstand"));
    column->addWidget(understood);
    auto* modal = new components::DVModal(title, body);
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, modal, title);
    if (!overlay) {
        return nullptr;
    }
    // Ordinary dismissal is switched off, so the warning is closed through its one button, whose
    // handler finishes the overlay.
    overlay->setDismissible(false);
    QPointer<components::ModalOverlay> guard(overlay);
    understood->setOnPressed([guard] {
        if (guard) {
            guard->finish();
        }
    });
    return overlay;
}

}  // namespace drevik::screens
