/*
 * Builds the editor for one service's route settings and shows it in a modal, with the general
 * settings on the left and two folding panels of node constraints on the right. Most controls
 * write a choice straight to the provider, whose changed signal makes the widgets read it back;
 * the source filter is handed over only on save. open() begins no edit itself but relies on the
 * provider already holding one, and close() ends it. Because choices reach the provider at once,
 * cancelling has to reset them there.
 */
#include "screens/services/AnonymiseServiceAdvanced.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "link/Detached.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/common/Alerts.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;
using models::DrevikNodeConstraint;
using models::NodeRole;

namespace {

// These strings are shown, passed to setRefreshPeriod and searched for the current period, so
// changing a spelling also changes the value that is set.
const QStringList kRefreshPeriods = {"Off", "5m", "10m", "20m", "30m", "1h", "3h", "1d"};

QLabel* editorText(QWidget* parent, qreal size, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(parent);
    label->setFont(components::KitFonts::text(size, weight));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, components::colours::navy);
    label->setPalette(palette);
    return label;
}

QStringList entryTexts(const std::vector<std::string>& values) {
    QStringList list;
    for (const auto& value : values) {
        list << QString::fromStdString(value);
    }
    return list;
}

}  // namespace

// --- ServiceRouteCustomization ---

ServiceRouteCustomization::ServiceRouteCustomization(providers::AppContext& context,
                                                     std::string serviceKey, ConstraintType type,
                                                     QWidget* parent)
    : RouteConstraintCustomization(context.locale(), parent),
      context_(context),
      key_(std::move(serviceKey)),
      type_(type) {
    // The holo position exists only among the privacy constraints, so the tunnel panel leaves its
    // selector out.
    setHoloShown(type == ConstraintType::privacy);
    connect(&provider(), &providers::AnonymizationServiceProvider::changed, this,
            &ServiceRouteCustomization::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &ServiceRouteCustomization::refresh);
    refresh();
}

providers::AnonymizationServiceProvider& ServiceRouteCustomization::provider() const {
    return context_.anonymizationService();
}

// Merges two sources: the address the service's route uses now, found by key_, and the constraint
// held for the edit, found by role and type_. With a current text, automatic reads "automatic
// (current)", a country or an address gives way to the current text, and a continent is added in
// square brackets. Without one, the constraint stands alone.
QString ServiceRouteCustomization::getNodeDisplayConstraint(NodeRole role) const {
    const auto ip = provider().getConnectedNodeIP(role, key_);
    QString current;
    if (ip) {
        // Remains empty when the connected address is not in the role's pool, for instance after
        // the node has left it.
        std::string country;
        for (const auto& node : context_.invisibleAccess().getNodePool(role)) {
            if (node.address == *ip) {
                country = node.country;
            }
        }
        current = locale().translations().invisibleAccess().currentInfoCountry(
            QString::fromStdString(*ip), QString::fromStdString(country));
    }
    const DrevikNodeConstraint& slot = provider().getNodeConstraint(role, type_);
    if (slot.isAutomatic()) {
        const QString automatic = locale().translations().invisibleAccess().advanced().automatic();
        return current.isEmpty() ? automatic : automatic + QStringLiteral(" (") + current + ')';
    }
    if (slot.country) {
        return current.isEmpty() ? QString::fromStdString(*slot.country) : current;
    }
    if (slot.ip) {
        if (!current.isEmpty()) {
            return current;
        }
        return QString::fromStdString(*slot.ip) + QStringLiteral(" (") +
               QString::fromStdString(context_.invisibleAccess().getNodeByIP(*slot.ip).country) +
               ')';
    }
    const QString continent = QString::fromStdString(slot.continent.value_or(std::string()));
    // Reached when the slot is neither automatic nor a country nor an address. A current text X
    // with the continent Europe gives "X [Europe]".
    return current.isEmpty() ? continent : current + QStringLiteral(" [") + continent + ']';
}

bool ServiceRouteCustomization::selectorsDisabled() const {
    // Every status other than inactive locks the selectors, so a route waiting for its next retry
    // cannot be changed either.
    return provider().getRouteStatusByKey(key_) != models::UserRouteStatus::ROUTE_INACTIVE;
}

void ServiceRouteCustomization::chooseAutomatic(NodeRole role) {
    // A constraint with no continent, country or address set is the one that stands for automatic.
    provider().setTempNodeConstraint(role, {}, type_);
}

// Shared tail of the three selectors. values and entries must run in parallel, because the index
// picked among the entries is used to read values. make is a plain function pointer, so the
// lambdas passed in cannot capture anything and get the chosen value as their argument.
void ServiceRouteCustomization::choose(NodeRole role, const std::vector<std::string>& values,
                                       const QStringList& entries,
                                       DrevikNodeConstraint (*make)(std::string)) {
    components::showSelectDialog(
        this,
        [provider = &provider(), role, values, make, type = type_](int index) {
            // Everything needed was copied into the callback, so a change of the node pool while
            // the dialog is open cannot shift the index. It does not use this widget either; the
            // provider has to outlive the dialog. at() throws on an index outside the list.
            provider->setTempNodeConstraint(role, make(values.at(std::size_t(index))), type);
        },
        entries, title(role));
}

void ServiceRouteCustomization::selectConstraintByContinent(NodeRole role) {
    const auto continents = context_.invisibleAccess().getContinentPool(role);
    choose(role, continents, entryTexts(continents), [](std::string value) {
        DrevikNodeConstraint constraint;
        constraint.continent = std::move(value);
        return constraint;
    });
}

void ServiceRouteCustomization::selectConstraintByCountry(NodeRole role) {
    const auto countries = context_.invisibleAccess().getCountryPool(role);
    choose(role, countries, entryTexts(countries), [](std::string value) {
        DrevikNodeConstraint constraint;
        constraint.country = std::move(value);
        return constraint;
    });
}

void ServiceRouteCustomization::selectConstraintByIP(NodeRole role) {
    std::vector<std::string> addresses;
    QStringList entries;
    for (const auto& node : context_.invisibleAccess().getNodePool(role)) {
        addresses.push_back(node.address);
        // The entry carries the country for the reader, while the constraint receives the bare
        // address from the parallel list.
        entries << QString::fromStdString(node.address) + QStringLiteral(" (") +
                       QString::fromStdString(node.country) + ')';
    }
    choose(role, addresses, entries, [](std::string value) {
        DrevikNodeConstraint constraint;
        constraint.ip = std::move(value);
        return constraint;
    });
}

// --- AnonymisationServiceAdvanced ---

AnonymisationServiceAdvanced::AnonymisationServiceAdvanced(providers::AppContext& context,
                                                           const std::string& serviceKey,
                                                           QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("routePanels"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    // The order fixes the panel numbers: 0 is the tunnel, 1 the privacy route. relabel and the
    // object names below depend on it.
    const auto types = {ServiceRouteCustomization::ConstraintType::tunnel,
                        ServiceRouteCustomization::ConstraintType::privacy};
    int index = 0;
    for (const auto type : types) {
        Panel& panel = panels_[std::size_t(index)];
        DVButton::Options options;
        options.type = DVButtonType::link;
        options.textAlignment = components::DVTextAlignment::left;
        // index is captured by value; a reference would refer to a loop counter that has moved on
        // and gone out of scope by the time the header is pressed.
        options.onPressed = [this, index] { toggle(index); };
        panel.header = new DVButton(options, list);
        panel.header->setObjectName(index == 0 ? QStringLiteral("tunnelPanelHeader")
                                               : QStringLiteral("privacyPanelHeader"));
        panel.frame = new QWidget(list);
        auto* frameLayout = new QVBoxLayout(panel.frame);
        frameLayout->setContentsMargins(0, 4, 0, 8);
        panel.body = new ServiceRouteCustomization(context, serviceKey, type, panel.frame);
        panel.body->setObjectName(index == 0 ? QStringLiteral("tunnelPanel")
                                             : QStringLiteral("privacyPanel"));
        frameLayout->addWidget(panel.body);
        // Both panels start folded. The height limit of zero lets the first opening grow from
        // nothing, and hiding keeps the selectors out of the tab order.
        panel.frame->setMaximumHeight(0);
        panel.frame->hide();
        panel.animation = new QPropertyAnimation(panel.frame, "maximumHeight", this);
        panel.animation->setDuration(kAnimationMs);
        connect(panel.animation, &QPropertyAnimation::finished, this, [this, index] {
            Panel& done = panels_[std::size_t(index)];
            // One handler serves both directions, so it asks open_ which state the panel ended in
            // instead of remembering how the animation began.
            if (open_ != index) {
                done.frame->hide();
            } else {
                // Open, the panel takes whatever height its selectors need.
                done.frame->setMaximumHeight(QWIDGETSIZE_MAX);
            }
        });
        column->addWidget(panel.header, 0, Qt::AlignLeft);
        column->addWidget(panel.frame);
        ++index;
    }
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll);
    // The headers were made without a label, so this first call gives them their text; it needs
    // both panels to exist.
    relabel();
    connect(&context.locale(), &i18n::LocaleSettings::localeChanged, this,
            &AnonymisationServiceAdvanced::relabel);
}

void AnonymisationServiceAdvanced::relabel() {
    const auto texts = context_.locale().translations().anonymisationPlatform();
    panels_[0].title = texts.tunnelRoute();
    panels_[1].title = texts.privacyRoute();
    for (int i = 0; i < 2; ++i) {
        const Panel& panel = panels_[std::size_t(i)];
        // Only a folded panel carries the hint to click, which is why toggle has to relabel as
        // well as a change of language.
        panel.header->setLabel(open_ == i
                                   ? panel.title
                                   : panel.title + QStringLiteral(" ") + texts.clickHereToExpand());
    }
}

// At most one panel is open, and -1 means none. With panel 0 open, pressing 1 folds 0 and unfolds
// 1 together; pressing 1 again sets open_ to -1 and only folds.
void AnonymisationServiceAdvanced::toggle(int panel) {
    const int previous = open_;
    // Set before the animations start, because their finished handler compares against open_ to
    // decide between hiding and freeing the height.
    open_ = previous == panel ? -1 : panel;
    if (previous >= 0) {
        animate(previous, false);
    }
    if (open_ >= 0) {
        animate(open_, true);
    }
    relabel();
}

void AnonymisationServiceAdvanced::animate(int index, bool opening) {
    Panel& panel = panels_[std::size_t(index)];
    // Stopping a running animation leaves the frame at its present height, so a quick second press
    // reverses from there instead of jumping.
    panel.animation->stop();
    const int full = panel.frame->sizeHint().height();
    if (opening) {
        // A hidden frame would grow unseen, so it is shown before the animation; when folding, the
        // finished handler hides it at the end.
        panel.frame->show();
    }
    // An open panel has no height limit and may stand taller than its hint. With a height of 300
    // and a hint of 240, folding runs from 240 to 0, so no time is spent lowering a limit that
    // does not yet bind.
    panel.animation->setStartValue(qMin(panel.frame->height(), full));
    panel.animation->setEndValue(opening ? full : 0);
    panel.animation->start();
}

// --- AnonymiseServiceAdvanced ---

components::ModalOverlay* AnonymiseServiceAdvanced::open(QWidget* view,
                                                         providers::AppContext& context,
                                                         const std::string& serviceKey) {
    auto* editor = new AnonymiseServiceAdvanced(context, serviceKey);
    const QString title = context.locale().translations().common().edit();
    auto* modal = new components::DVModal(QString(), editor);
    modal->setFixedWidth(kWidth);
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, modal, title);
    // Without an overlay nobody can press cancel or save, so close() would never run and the edit
    // is ended here instead.
    if (!overlay) {
        context.anonymizationService().endEdit();
        return nullptr;
    }
    // Can be set only now, since the overlay is made after the editor; close() uses it to take the
    // modal down.
    editor->overlay_ = overlay;
    // Dismissing the overlay counts as cancelling. The editor is the connection's context, so the
    // call is dropped once the editor is destroyed.
    QObject::connect(overlay, &components::ModalOverlay::dismissed, editor,
                     [editor] { editor->close(false); });
    overlay->focusFirst();
    return overlay;
}

AnonymiseServiceAdvanced::AnonymiseServiceAdvanced(providers::AppContext& context,
                                                   std::string serviceKey, QWidget* parent)
    : QWidget(parent), context_(context), key_(std::move(serviceKey)) {
    setObjectName(QStringLiteral("anonymiseServiceAdvanced"));
    const auto texts = context.locale().translations();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(10);
    heading_ = editorText(this, 16, QFont::Bold);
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
    // The filter is filled once here and left out of refresh, so a change signal from the provider
    // does not overwrite what the user is typing.
    sourceFilter_->setText(provider().sourceFilterText());
    left->addWidget(sourceFilter_);
    auto* periodRow = new QHBoxLayout;
    // The same options are used again for the second button: type and height carry over, while
    // width and handler are replaced first.
    select.width = 90;
    select.onPressed = [this] { chooseRefreshPeriod(); };
    refreshPeriod_ = new DVButton(select, this);
    refreshPeriod_->setObjectName(QStringLiteral("refreshPeriod"));
    refreshLabel_ = editorText(this, 12);
    refreshLabel_->setText(texts.anonymisationPlatform().selectRefreshnPeriod());
    refreshLabel_->setToolTip(refreshLabel_->text());
    periodRow->addWidget(refreshPeriod_);
    periodRow->addWidget(refreshLabel_, 1);
    left->addLayout(periodRow);
    auto* bootRow = new QHBoxLayout;
    startOnBoot_ = new components::DVCheckbox(
        provider().startOnBoot(), [this](bool on) { provider().setStartOnBoot(on); }, this);
    startOnBoot_->setObjectName(QStringLiteral("startOnBoot"));
    startOnBoot_->setAccessibleName(texts.common().startOnAppsBoot());
    auto* bootLabel = editorText(this, 12);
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
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(200);
    // The data source button and the filter are as wide as the box, 200, so they fit only when the
    // layout has no margins.
    left->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(leftBox);

    auto* right = new QVBoxLayout;
    auto* define = editorText(this, 15, QFont::Bold);
    define->setText(texts.anonymisationPlatform().defineYourDrevikRoute());
    right->addWidget(define);
    // serviceKey was moved into key_ by the initialiser list, so key_ is the one to pass on.
    panels_ = new AnonymisationServiceAdvanced(context, key_, this);
    panels_->setMinimumHeight(380);
    right->addWidget(panels_, 1);
    columns->addLayout(right, 1);
    column->addLayout(columns, 1);

    connect(&provider(), &providers::AnonymizationServiceProvider::changed, this,
            &AnonymiseServiceAdvanced::refresh);
    // Comes last because refresh writes to the heading, the two select buttons and the checkbox,
    // which must all exist.
    refresh();
}

providers::AnonymizationServiceProvider& AnonymiseServiceAdvanced::provider() const {
    return context_.anonymizationService();
}

// Reads back from the provider what the controls have written, so a button's label changes only
// once the provider reports the choice. The route panels are not touched here; they listen to the
// provider themselves.
void AnonymiseServiceAdvanced::refresh() {
    const auto texts = context_.locale().translations();
    heading_->setText(texts.invisibleServices().organizationName(provider().editedTenantName()) +
                      '\n' + texts.invisibleServices().nameName(provider().editedServiceName()));
    const QString source = provider().selectedDataSource();
    dataSource_->setLabel(source.isEmpty() ? texts.anonymisationPlatform().selectDataSource()
                                           : source);
    refreshPeriod_->setLabel(provider().refreshPeriod());
    refreshPeriod_->setAccessibleName(texts.anonymisationPlatform().selectRefreshnPeriod() +
                                      QStringLiteral(": ") + provider().refreshPeriod());
    startOnBoot_->setChecked(provider().startOnBoot());
}

void AnonymiseServiceAdvanced::chooseDataSource() {
    if (provider().selectedDataSource().isEmpty()) {
        // An unchosen source is the local capture, even when the choice below is left.
        provider().setDataSourceConstarint(QString(), key_);
    }
    QStringList entries;
    for (const auto& source : provider().dataSourcePool()) {
        entries << QString::fromStdString(source);
    }
    // The source is read again after the call above, so the dialog preselects what the provider
    // holds now; indexOf gives -1 when that is not among the entries. The callback keeps its own
    // copy of the entries, so the index still fits if the pool changes meanwhile.
    components::showSelectDialog(
        this,
        [provider = &provider(), key = key_, entries](int index) {
            provider->setDataSourceConstarint(entries.at(index), key);
        },
        entries, context_.locale().translations().anonymisationPlatform().selectDataSource(),
        int(entries.indexOf(provider().selectedDataSource())));
}

void AnonymiseServiceAdvanced::chooseRefreshPeriod() {
    components::showSelectDialog(
        this,
        [provider = &provider(), key = key_](int index) {
            // The index refers to the fixed list, so picking the second entry, index 1, sets "5m".
            provider->setRefreshPeriod(kRefreshPeriods.at(index), key);
        },
        kRefreshPeriods,
        context_.locale().translations().anonymisationPlatform().selectRefreshnPeriod(),
        int(kRefreshPeriods.indexOf(provider().refreshPeriod())));
}

// Common end for save, cancel and dismissal. The settings are saved or reset first, then the edit
// is ended, and the overlay goes last.
void AnonymiseServiceAdvanced::close(bool save) {
    providers::AnonymizationServiceProvider& services = provider();
    if (save) {
        // The typed filter reaches the provider here and nowhere else, so it has to be set before
        // the save starts.
        services.setSourceFilterText(sourceFilter_->text());
        // The lambda captures nothing and takes all it needs as parameters, which live in the
        // coroutine frame; captures would vanish with the temporary lambda while the save is still
        // suspended. The key is taken by value because the editor may be gone before the answer
        // comes. The provider and the context are references and must outlive the save.
        link::runDetached(
            [](providers::AnonymizationServiceProvider& provider, std::string key,
               providers::AppContext& context) -> QCoro::Task<void> {
                const providers::FlowOutcome outcome = co_await provider.editandSaveRoute(key);
                // By now the editor may be closed, so a failure goes through the context's alerts
                // and not into this widget.
                if (outcome.alert) {
                    showAlert(context, *outcome.alert);
                }
            }(services, key_, context_),
            "saving a service's route settings");
    } else {
        // The choices were written to the provider as they were made, so leaving without saving
        // must undo them there.
        services.resetRouteSettings();
    }
    // A QCoro task starts running when it is called, so the save has begun before the edit ends,
    // though it need not have finished.
    services.endEdit();
    if (QPointer<components::ModalOverlay> overlay = overlay_) {
        // Cleared before finish() so that a close() arriving in the meantime finds no overlay and
        // does not finish it twice; the local pointer keeps it reachable. When the overlay is
        // already closing, as it may be after a dismissal, finish() is skipped.
        overlay_ = nullptr;
        if (!overlay->isClosing()) {
            overlay->finish();
        }
    }
}

}  // namespace drevik::screens
