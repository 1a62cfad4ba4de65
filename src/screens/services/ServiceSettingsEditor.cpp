/*
 * Edits one service's route settings in a modal, working on the edit state held by the
 * anonymisation provider. Data source, refresh period, start on boot and the route panels write to
 * the provider as soon as they are changed, while the source filter stays in its input until
 * saving. The provider's changed signal brings the new values back through refresh(). Both buttons
 * and a dismissal end in close(), which saves or resets and then ends the edit.
 */
#include "screens/services/ServiceSettingsEditor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppContext.h"
#include "runtime/Detached.h"
#include "screens/common/Alerts.h"
#include "screens/common/ChoiceText.h"
#include "screens/services/ServiceRoutePanels.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;

namespace {

// The values handed to the provider, untranslated. The dialog returns an index into this list, so
// its entries must keep the same order: index 3 stands for "20m".
const QStringList kRefreshPeriods = {"Off", "5m", "10m", "20m", "30m", "1h", "3h", "1d"};

}  // namespace

// Does not begin the edit itself: the provider must already hold this service's settings, since
// the constructor reads them at once. Returns null when no overlay could be opened.
components::ModalOverlay* ServiceSettingsEditor::open(QWidget* view, providers::AppContext& context,
                                                      const std::string& serviceKey) {
    auto* editor = new ServiceSettingsEditor(context, serviceKey);
    const QString title = context.locale().translations().common().edit();
    auto* modal = new components::DVModal(QString(), editor);
    modal->setFixedWidth(kWidth);
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, modal, title);
    if (!overlay) {
        // Nobody will press save or cancel now, so the edit is ended here instead of in close().
        context.anonymisationService().endEdit();
        return nullptr;
    }
    editor->overlay_ = overlay;
    // Dismissing the overlay counts as cancelling. The editor is the receiver, so the connection
    // goes away with it.
    QObject::connect(overlay, &components::ModalOverlay::dismissed, editor,
                     [editor] { editor->close(false); });
    overlay->focusFirst();
    return overlay;
}

// Builds the form in two columns, settings on the left and route panels on the right. Static texts
// are set here, while those that depend on the edited service are left to refresh().
ServiceSettingsEditor::ServiceSettingsEditor(providers::AppContext& context, std::string serviceKey,
                                             QWidget* parent)
    : QWidget(parent), context_(context), key_(std::move(serviceKey)) {
    setObjectName(QStringLiteral("serviceSettingsEditor"));
    const auto texts = context.locale().translations();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(10);
    heading_ = components::navyLabel({}, 16, this, QFont::Bold);
    heading_->setAlignment(Qt::AlignCenter);
    column->addWidget(heading_);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setAccessibleName(QString());
    column->addWidget(divider);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    DVButton::Options select;
    select.type = DVButtonType::select;
    select.height = 44;
    select.width = 200;
    select.onPressed = [this] { chooseDataSource(); };
    dataSource_ = new DVButton(select, this);
    dataSource_->setObjectName(QStringLiteral("dataSource"));
    left->addWidget(dataSource_);
    sourceFilter_ =
        new components::DVInput({.type = components::DVInputType::multiRoute,
                                 .label = texts.anonymisationPlatform().enterSourceFilter(),
                                 .width = 200},
                                this);
    sourceFilter_->setObjectName(QStringLiteral("sourceFilter"));
    // Filled just this once. refresh() leaves the input alone, so a change elsewhere in the form
    // does not wipe out what is being typed.
    sourceFilter_->setText(provider().sourceFilterText());
    left->addWidget(sourceFilter_);
    auto* periodRow = new QHBoxLayout;
    // The select options are reused for the narrower period button; type and height carry over
    // from the data source button.
    select.width = 90;
    select.onPressed = [this] { chooseRefreshPeriod(); };
    refreshPeriod_ = new DVButton(select, this);
    refreshPeriod_->setObjectName(QStringLiteral("refreshPeriod"));
    refreshLabel_ = components::navyLabel({}, 12, this);
    refreshLabel_->setText(texts.anonymisationPlatform().selectRefreshPeriodWrapped());
    refreshLabel_->setToolTip(refreshLabel_->text());
    periodRow->addWidget(refreshPeriod_);
    periodRow->addWidget(refreshLabel_, 1);
    left->addLayout(periodRow);
    auto* bootRow = new QHBoxLayout;
    // A tick goes straight into the edit state, and cancelling takes it back through
    // resetRouteSettings().
    startOnBoot_ = new components::DVCheckbox(
        provider().startOnBoot(), [this](bool on) { provider().setStartOnBoot(on); }, this);
    startOnBoot_->setObjectName(QStringLiteral("startOnBoot"));
    startOnBoot_->setAccessibleName(texts.common().startOnAppsBoot());
    auto* bootLabel = components::navyLabel({}, 12, this);
    bootLabel->setText(texts.common().startOnAppsBoot());
    bootLabel->setBuddy(startOnBoot_);
    bootRow->addWidget(startOnBoot_);
    bootRow->addWidget(bootLabel, 1);
    left->addLayout(bootRow);
    left->addStretch(1);
    left->addSpacing(40);
    auto* buttons = new QHBoxLayout;
    cancel_ = new DVButton({.label = texts.common().cancel(),
                            .type = DVButtonType::secondary,
                            .onPressed = [this] { close(false); },
                            .height = 30,
                            .width = 90},
                           this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    save_ = new DVButton({.label = texts.common().save(),
                          .onPressed = [this] { close(true); },
                          .height = 30,
                          .width = 110},
                         this);
    save_->setObjectName(QStringLiteral("save"));
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    left->addLayout(buttons);
    // The left column gets a widget of its own so that its width can be fixed. setLayout() moves
    // the controls made above, nested rows included, from the editor to this box.
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(200);
    left->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(leftBox);

    auto* right = new QVBoxLayout;
    auto* define = components::navyLabel({}, 15, this, QFont::Bold);
    define->setText(texts.anonymisationPlatform().defineYourDrevikRoute());
    right->addWidget(define);
    panels_ = new ServiceRoutePanels(context, key_, this);
    // Keeps room for an open panel; whatever does not fit scrolls inside the panels.
    panels_->setMinimumHeight(380);
    right->addWidget(panels_, 1);
    columns->addLayout(right, 1);
    column->addLayout(columns, 1);

    // Connected only after all widgets exist, because refresh() writes to several of them.
    connect(&provider(), &providers::AnonymisationServiceProvider::changed, this,
            &ServiceSettingsEditor::refresh);
    refresh();
}

providers::AnonymisationServiceProvider& ServiceSettingsEditor::provider() const {
    return context_.anonymisationService();
}

// Copies the edit state into the widgets. It runs after each change the provider reports,
// including those made by this form, so the buttons need not update their own labels.
void ServiceSettingsEditor::refresh() {
    const auto texts = context_.locale().translations();
    heading_->setText(texts.invisibleServices().organizationName(provider().editedTenantName()) +
                      '\n' + texts.invisibleServices().nameName(provider().editedServiceName()));
    // An empty source means that none is chosen yet, and the button then shows the prompt instead.
    const QString source = provider().selectedDataSource();
    dataSource_->setLabel(source.isEmpty() ? texts.anonymisationPlatform().selectDataSource()
                                           : source);
    dataSource_->setAccessibleName(source.isEmpty()
                                       ? texts.anonymisationPlatform().selectDataSource()
                                       : texts.anonymisationPlatform().dataSourceChoice(source));
    const QString period = choiceText(texts, provider().refreshPeriod());
    refreshPeriod_->setLabel(period);
    refreshPeriod_->setAccessibleName(texts.anonymisationPlatform().selectRefreshPeriodWrapped() +
                                      QStringLiteral(": ") + period);
    startOnBoot_->setChecked(provider().startOnBoot());
}

void ServiceSettingsEditor::chooseDataSource() {
    if (provider().selectedDataSource().isEmpty()) {
        // An unchosen source is the local capture, even when the choice below is left.
        provider().setDataSourceConstraint(QString(), key_);
    }
    QStringList entries;
    for (const auto& source : provider().dataSourcePool()) {
        entries << QString::fromStdString(source);
    }
    // The callback holds the provider and copies of the key and entries, not the editor. The index
    // therefore fits the list as it was shown, even if the pool changes meanwhile. The preselected
    // index is -1 when the current source is not in the pool.
    components::showSelectDialog(
        this,
        [provider = &provider(), key = key_, entries](int index) {
            provider->setDataSourceConstraint(entries.at(index), key);
        },
        entries, context_.locale().translations().anonymisationPlatform().selectDataSource(),
        int(entries.indexOf(provider().selectedDataSource())));
}

// The dialog shows translated texts, but the callback looks the index up in kRefreshPeriods, so
// the provider receives the raw value. The preselection compares raw values as well.
void ServiceSettingsEditor::chooseRefreshPeriod() {
    components::showSelectDialog(
        this,
        [provider = &provider(), key = key_](int index) {
            provider->setRefreshPeriod(kRefreshPeriods.at(index), key);
        },
        choiceTexts(context_.locale().translations(), kRefreshPeriods),
        context_.locale().translations().anonymisationPlatform().selectRefreshPeriodWrapped(),
        int(kRefreshPeriods.indexOf(provider().refreshPeriod())));
}

// The one way out once the overlay is open. The order matters: the settings are handed to the save
// or reset first, then the edit ends, and the overlay goes last.
void ServiceSettingsEditor::close(bool save) {
    providers::AnonymisationServiceProvider& services = provider();
    if (save) {
        // The filter text must reach the provider before the save starts; on cancelling it is
        // simply dropped.
        services.setSourceFilterText(sourceFilter_->text());
        // The lambda captures nothing and takes all it needs as parameters, which live in the
        // coroutine's frame; captures would be lost with the lambda object after the first
        // suspension. The key is a copy, while provider and context are references and must
        // outlive the save. The alert goes through the context because the editor may be gone by
        // then.
        runtime::runDetached(
            [](providers::AnonymisationServiceProvider& provider, std::string key,
               providers::AppContext& context) -> QCoro::Task<void> {
                const providers::FlowOutcome outcome = co_await provider.saveEditedRoute(key);
                if (outcome.alert) {
                    showAlert(context, *outcome.alert);
                }
            }(services, key_, context_),
            "saving a service's route settings");
    } else {
        // Undoes the choices that were already written to the provider while the form was open.
        services.resetRouteSettings();
    }
    services.endEdit();
    // overlay_ is cleared before finish(), so a close() entered again from there does not finish
    // the overlay twice. After a dismissal the overlay may already be closing, which isClosing()
    // catches.
    if (QPointer<components::ModalOverlay> overlay = overlay_) {
        overlay_ = nullptr;
        if (!overlay->isClosing()) {
            overlay->finish();
        }
    }
}

}  // namespace drevik::screens
