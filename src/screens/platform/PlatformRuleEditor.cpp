/*
 * Builds the rule dialog and ties its fields to the draft held by the provider. Typing goes
 * through the change handlers into the draft, and draftChanged comes back through fillFromDraft(),
 * with filling_ keeping that return trip from being written to the draft again. Destination text
 * also starts a delayed check whose answer counts only if nothing was typed since. Saving asks the
 * provider to store the rule, and only a saved outcome ends the dialog. Since the draft outlives
 * the editor, cancelling, saving and dismissing each clear the edited constraints and both filter
 * texts.
 */
#include "screens/platform/PlatformRuleEditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVErrorText.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/routes/DataSourcePool.h"
#include "runtime/Detached.h"
#include "screens/common/Alerts.h"
#include "screens/common/ChoiceText.h"
#include "screens/platform/PlatformRuleNodePanel.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;

namespace {

// The data sources as the entries of the chooser's dialog.
QStringList dataSourceEntries(const std::vector<std::string>& values) {
    QStringList list;
    for (const auto& value : values) {
        list << QString::fromStdString(value);
    }
    return list;
}

// The Material font's "info" glyph; the kit names only the glyphs it uses itself.
constexpr auto kInfoGlyph = static_cast<components::MaterialIcon>(0xe88e);

}  // namespace

// These are the values the draft stores, not the words shown. The drop-down is filled from this
// list in the same order, so an index means the same in both: index 2 is "10m". The list is
// static, so the returned reference stays valid.
const QStringList& PlatformRuleEditor::refreshPeriods() {
    static const QStringList periods{"Off", "5m", "10m", "20m", "30m", "1h", "3h", "1d"};
    return periods;
}

// An empty routeKey means a new rule, which decides the main button's label and the call save()
// makes. The fields themselves are filled from the provider's current draft, not looked up by the
// key.
PlatformRuleEditor::PlatformRuleEditor(providers::AppContext& context, std::optional<int> routeKey,
                                       QWidget* parent)
    : QWidget(parent), context_(context), routeKey_(routeKey) {
    setObjectName(QStringLiteral("platformRuleEditor"));
    // A plain child widget paints no background of its own; without this the white set in the
    // palette would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, components::colours::white);
    setPalette(palette);
    setFixedWidth(kWidth);
    const auto texts = context.locale().translations();
    const auto& platformTexts = texts.anonymisationPlatform();
    providers::AnonymisationPlatformProvider& platform = context.anonymisationPlatform();
    // A new rule starts with this off, whatever an earlier edit left in the draft. It has to
    // happen before fillFromDraft() reads the draft into the check box.
    if (!routeKey_) {
        platform.setStartOnBoot(false);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto* title = new QLabel(platformTexts.manageRoute(), this);
    title->setFont(components::KitFonts::text(26, QFont::Bold));
    column->addWidget(title);
    name_ = new components::DVInput(
        {.type = components::DVInputType::text, .label = platformTexts.enterRuleName()}, this);
    column->addWidget(name_);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    column->addLayout(columns);
    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    auto* leftBox = new QWidget(this);
    leftBox->setFixedWidth(kLeftWidth);
    leftBox->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(leftBox, 0, Qt::AlignTop);

    // No label is given here because fillFromDraft() sets it, to the chosen source or to the
    // prompt.
    dataSource_ = new DVButton({.type = DVButtonType::select,
                                .onPressed = [this] { openDataSourceChoice(); },
                                .height = 44,
                                .width = DVButton::kFullWidth,
                                .accessibleName = platformTexts.selectDataSource()},
                               leftBox);
    left->addWidget(dataSource_);
    source_ = new components::DVInput(
        {.type = components::DVInputType::text, .label = platformTexts.enterSourceFilter()},
        leftBox);
    left->addWidget(source_);
    // Built before the destination field, which takes it as its trailing widget.
    help_ = new components::DVIconButton(components::DVIcon(kInfoGlyph, 20),
                                         platformTexts.filterFormat(), leftBox);
    connect(help_, &QAbstractButton::clicked, this, [this] { openFormatHelp(); });
    destination_ = new components::DVInput({.type = components::DVInputType::multiRoute,
                                            .label = platformTexts.enterDestinationFilter(),
                                            .height = 110,
                                            .trailing = help_},
                                           leftBox);
    left->addWidget(destination_);
    destinationCheck_ = new components::DVErrorText({}, leftBox);
    destinationCheck_->setObjectName(QStringLiteral("destinationCheck"));
    left->addWidget(destinationCheck_);

    auto* periodRow = new QHBoxLayout;
    period_ = new QComboBox(leftBox);
    // Adding entries to an empty drop-down selects the first one. The handler that writes the
    // period to the draft is connected only later, so this does not overwrite the draft with
    // "Off".
    period_->addItems(choiceTexts(context_.locale().translations(), refreshPeriods()));
    period_->setMaxVisibleItems(5);
    period_->setAccessibleName(platformTexts.selectRefreshPeriodWrapped().simplified());
    periodRow->addWidget(period_);
    auto* periodLabel =
        components::navyLabel(platformTexts.selectRefreshPeriodWrapped(), 12, leftBox);
    // On Linux a drop-down's name is its current entry; what it sets comes from its label.
    periodLabel->setBuddy(period_);
    periodRow->addWidget(periodLabel, 1);
    leftBox->setToolTip({});
    period_->setToolTip(platformTexts.selectRefreshPeriodWrapped());
    periodLabel->setToolTip(platformTexts.selectRefreshPeriodWrapped());
    left->addLayout(periodRow);

    auto* bootRow = new QHBoxLayout;
    startOnBoot_ = new components::DVCheckbox(false, {}, leftBox);
    startOnBoot_->setAccessibleName(texts.common().startOnAppsBoot());
    bootRow->addWidget(startOnBoot_);
    bootRow->addWidget(components::navyLabel(texts.common().startOnAppsBoot(), 12, leftBox), 1);
    left->addLayout(bootRow);
    left->addStretch(1);

    auto* buttons = new QHBoxLayout;
    cancel_ = new DVButton({.label = texts.common().cancel(),
                            .type = DVButtonType::link,
                            .onPressed =
                                [this] {
                                    // The draft is cleared before finish(), whose signal makes
                                    // open()'s handler close the overlay.
                                    auto& provider = context_.anonymisationPlatform();
                                    provider.resetEditedRouteConstraint();
                                    provider.setDestinationText({});
                                    provider.setSourceFilter({});
                                    finish();
                                },
                            .height = 30},
                           leftBox);
    // A button's callback cannot await, so the coroutine is started detached; save() itself guards
    // against a second press.
    main_ = new DVButton(
        {.label = routeKey_ ? texts.common().save() : platformTexts.create(),
         .onPressed = [this] { runtime::runDetached(save(), "saving a platform rule"); },
         .height = 30,
         .width = 110,
         .textStyle = {.pixelSize = 14}},
        leftBox);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(main_);
    left->addSpacing(20);
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    auto* heading = new QLabel(platformTexts.defineYourDrevikRoute(), this);
    heading->setFont(components::KitFonts::text(15, QFont::DemiBold));
    right->addWidget(heading);
    panel_ = new PlatformRuleNodePanel(context, routeKey_, this);
    right->addWidget(panel_);
    right->addStretch(1);
    columns->addLayout(right, 1);

    error_ = new components::DVErrorText({}, this);
    error_->setObjectName(QStringLiteral("editorError"));
    column->addWidget(error_);

    // The first fill runs before the handlers below exist. Later fills come from draftChanged and
    // depend on filling_ to keep the handlers quiet.
    fillFromDraft();
    connect(name_, &components::DVInput::textChanged, this, [this](const QString& text) {
        if (!filling_) {
            context_.anonymisationPlatform().setRuleName(text);
        }
    });
    connect(source_, &components::DVInput::textChanged, this, [this](const QString& text) {
        if (!filling_) {
            context_.anonymisationPlatform().setSourceFilter(text);
        }
    });
    // Only the user's typing schedules a check; text put in by fillFromDraft() does not pass the
    // guard.
    connect(destination_, &components::DVInput::textChanged, this, [this](const QString& text) {
        if (!filling_) {
            context_.anonymisationPlatform().setDestinationText(text);
            scheduleCheck();
        }
    });
    // Qt reports index -1 when a drop-down has no current entry; that must not reach the draft as
    // an empty period.
    connect(period_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_ && index >= 0) {
            context_.anonymisationPlatform().setRefreshPeriod(
                refreshPeriods().value(index).toStdString());
        }
    });
    startOnBoot_->setOnChanged([this](bool on) {
        if (!filling_) {
            context_.anonymisationPlatform().setStartOnBoot(on);
        }
    });
    connect(&platform, &providers::AnonymisationPlatformProvider::draftChanged, this,
            [this] { fillFromDraft(); });

    checkTimer_.setSingleShot(true);
    checkTimer_.setInterval(kCheckDelay);
    connect(&checkTimer_, &QTimer::timeout, this,
            [this] { runtime::runDetached(checkDestination(), "checking destination rules"); });
    // Text already in the draft was filled in without a typing event, so its first check is
    // started by hand.
    if (!platform.draft().destinationText.isEmpty()) {
        scheduleCheck();
    }
}

PlatformRuleEditor::~PlatformRuleEditor() = default;

void PlatformRuleEditor::fillFromDraft() {
    const providers::PlatformRuleDraft& draft = context_.anonymisationPlatform().draft();
    // The setters below can raise the same change signals as typing. While this is set the
    // handlers ignore them, so a half-filled form is never written back to the draft. There must
    // be no early return before it is cleared, or typing would stop reaching the draft.
    filling_ = true;
    // Only what differs is set, so the caret stays where the user is typing.
    if (name_->text() != draft.ruleName) {
        name_->setText(draft.ruleName);
    }
    if (source_->text() != draft.sourceFilter) {
        source_->setText(draft.sourceFilter);
    }
    if (destination_->text() != draft.destinationText) {
        destination_->setText(draft.destinationText);
    }
    const QString period = QString::fromStdString(draft.refreshPeriod);
    if (refreshPeriods().value(period_->currentIndex()) != period) {
        // "1h" selects index 5. A period missing from the list gives -1, which the maximum turns
        // into 0, so "Off" is shown while the draft keeps its own value.
        period_->setCurrentIndex(std::max(0, int(refreshPeriods().indexOf(period))));
    }
    if (startOnBoot_->isChecked() != draft.startOnBoot) {
        startOnBoot_->setChecked(draft.startOnBoot);
    }
    const auto texts = context_.locale().translations();
    const QString source = QString::fromStdString(draft.dataSource);
    dataSource_->setLabel(source.isEmpty() ? texts.anonymisationPlatform().selectDataSource()
                                           : source);
    // The label alone ("eth0") does not say what was chosen.
    dataSource_->setAccessibleName(source.isEmpty()
                                       ? texts.anonymisationPlatform().selectDataSource()
                                       : texts.anonymisationPlatform().dataSourceChoice(source));
    filling_ = false;
}

QString PlatformRuleEditor::errorText() const {
    return error_->message();
}

QString PlatformRuleEditor::destinationCheckText() const {
    return destinationCheck_->message();
}

void PlatformRuleEditor::openDataSourceChoice() {
    providers::AnonymisationPlatformProvider& platform = context_.anonymisationPlatform();
    const QStringList pool = dataSourceEntries(platform.dataSourcePool());
    // Copied before the dialog opens, so the test at the end still sees whether a source had been
    // set when the button was pressed.
    const std::string chosen = platform.draft().dataSource;
    // With no source set yet, local capture is preselected. A source that is not in the pool gives
    // -1, which matches no entry.
    const int preselected = int(pool.indexOf(QString::fromStdString(
        chosen.empty() ? std::string(providers::dataSources::kLocalCapture) : chosen)));
    // The callback holds its own copy of the pool, so the index it receives refers to the list
    // that was shown, even if this method has returned or the provider's pool has changed.
    components::showSelectDialog(
        this,
        [provider = &platform, pool](int index) {
            provider->setDataSourceConstraint(pool.at(index).toStdString());
        },
        pool, context_.locale().translations().invisibleAccess().selectDataSource(), preselected);
    // Once the choice has been opened a rule always has a data source.
    if (chosen.empty()) {
        platform.setDataSourceConstraint(std::string(providers::dataSources::kLocalCapture));
    }
}

void PlatformRuleEditor::openFormatHelp() {
    const auto texts = context_.locale().translations();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 8, 24, 24);
    auto* text = new QLabel(texts.anonymisationPlatform().destinationFilterFormatHelp(), body);
    text->setFont(components::KitFonts::text(18));
    text->setWordWrap(true);
    column->addWidget(text);
    auto* ok = new DVButton({.label = texts.common().ok(), .width = 120}, body);
    column->addWidget(ok, 0, Qt::AlignRight);
    const QString title = texts.anonymisationPlatform().filterFormat();
    auto* modal = new components::DVModal(title, body);
    // The OK button closes the overlay, so it can be wired up only once the overlay exists; when
    // none is opened there is nothing to wire or focus.
    if (components::ModalOverlay* overlay = components::ModalOverlay::open(this, modal, title)) {
        ok->setOnPressed([overlay] { overlay->finish(); });
        overlay->focusFirst();
    }
}

// The serial rises at once, not when the timer fires, so an answer already on its way is outdated
// from the first new keystroke. Starting a running timer restarts it: with keystrokes at 0, 200
// and 500 ms and the 400 ms delay, a single check runs at about 900 ms.
void PlatformRuleEditor::scheduleCheck() {
    ++checkSerial_;
    checkTimer_.start();
}

QCoro::Task<void> PlatformRuleEditor::checkDestination() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    // Taken before the wait, to be compared after it. If check 3 is under way and the user types,
    // checkSerial_ becomes 4 and the answer to 3 is dropped.
    const quint64 serial = checkSerial_;
    // Read from the draft, which the typing handler updates before it schedules the check.
    const QString text = context_.anonymisationPlatform().draft().destinationText;
    const providers::DestinationCheck check =
        co_await wanted(context_.anonymisationPlatform().checkDestinationText(text));
    if (serial != checkSerial_) {
        co_return;  // the user has typed on; a newer check follows
    }
    // An accepted text empties the line, which removes the complaint about an earlier version.
    destinationCheck_->setMessage(check.accepted ? QString() : check.reason);
}

QCoro::Task<void> PlatformRuleEditor::save() {
    // A second press while a save is waiting does nothing, so one rule is not created twice.
    if (saving_) {
        co_return;
    }
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    saving_ = true;
    main_->setLoading(true);
    error_->setMessage({});
    providers::AnonymisationPlatformProvider& platform = context_.anonymisationPlatform();
    // The key picks the call: with one the existing rule is saved, without one a new rule is
    // created.
    const providers::RuleSaveOutcome outcome = co_await wanted(
        routeKey_ ? platform.saveEditedRoute(*routeKey_) : platform.createNewRoute());
    // Undone before the outcome is looked at, so a refused or failed save leaves the button ready
    // for another try.
    saving_ = false;
    main_->setLoading(false);
    switch (outcome.kind) {
        case providers::RuleSaveOutcome::Kind::destinationRefused:
            error_->setMessage(context_.locale()
                                   .translations()
                                   .anonymisationPlatform()
                                   .destinationFilterNeedsProtocolsAddressesAndPorts());
            // The service's own reason goes in the line the live check uses, under the field at
            // fault, while the general message stands at the foot of the dialog.
            destinationCheck_->setMessage(outcome.text);
            co_return;
        case providers::RuleSaveOutcome::Kind::failed:
            // The editor stays open with everything typed, for another try.
            showAlert(context_, outcome.text);
            co_return;
        case providers::RuleSaveOutcome::Kind::saved:
            break;
    }
    // Reached only after a successful save; the other outcomes have returned and left the draft as
    // typed.
    platform.resetEditedRouteConstraint();
    platform.setDestinationText({});
    platform.setSourceFilter({});
    finish();
}

// Stopping the timer keeps a check still counting down from starting after the dialog has ended.
// The editor does not close itself: it only emits finished, and the handler set up in open()
// closes the overlay.
void PlatformRuleEditor::finish() {
    checkTimer_.stop();
    emit finished();
}

components::ModalOverlay* PlatformRuleEditor::open(QWidget* view, providers::AppContext& context,
                                                   std::optional<int> routeKey,
                                                   std::function<void()> closed) {
    auto* editor = new PlatformRuleEditor(context, routeKey);
    if (closed) {
        // Tied to the editor's destruction instead of to finished, so it also runs after a
        // dismissal, which does not go through finish().
        QObject::connect(editor, &QObject::destroyed, [closed] { closed(); });
    }
    const QString title = context.locale().translations().anonymisationPlatform().manageRoute();
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, editor, title);
    // Callers must expect null when no overlay could be opened.
    if (!overlay) {
        return nullptr;
    }
    // The guarded pointer turns null when the overlay is destroyed, and the isClosing() test below
    // keeps finish() from being called on an overlay that is already on its way out.
    QPointer<components::ModalOverlay> guard(overlay);
    QObject::connect(editor, &PlatformRuleEditor::finished, overlay, [guard] {
        if (guard && !guard->isClosing()) {
            guard->finish();
        }
    });
    // Does the same clearing as the cancel button but leaves out finish(), since the overlay is
    // what reported the dismissal. The context is captured by reference and so must outlive the
    // editor; with the editor as receiver, the connection ends when the editor is destroyed.
    QObject::connect(overlay, &components::ModalOverlay::dismissed, editor, [&context] {
        // Dismissing is cancelling.
        auto& platform = context.anonymisationPlatform();
        platform.resetEditedRouteConstraint();
        platform.setDestinationText({});
        platform.setSourceFilter({});
    });
    overlay->focusFirst();
    return overlay;
}

}  // namespace drevik::screens
