/*
 * Shows the services and their route controls on one of four stacked pages: expired session,
 * error, spinner or table. refresh() picks the page and updates the controls above the table from
 * the providers, while the rows follow AnonymisationServiceModel, whose signals lead to fill() or
 * to single rows being replaced. Cells are built on demand from a service key and read the
 * provider at that moment. Route actions and switches run as coroutines through runFlow(), which
 * shows the alert if one comes back. rowKeys_ ties table rows to service keys and must match what
 * the table was last given.
 */
#include "screens/services/AnonymisationServiceLeft.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVFittedText.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVIconWidget.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"
#include "components/kit/KitScrollBars.h"
#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/TokenValidityProvider.h"
#include "providers/routes/DataSourcePool.h"
#include "runtime/Detached.h"
#include "screens/common/Alerts.h"
#include "screens/common/ChoiceText.h"
#include "screens/common/MultirouteButtonLook.h"
#include "screens/common/RouteActionLabel.h"
#include "screens/common/ScreenLinks.h"
#include "screens/services/AnonymisationServiceModel.h"
#include "screens/services/AnonymisationServiceTexts.h"
#include "screens/services/ServiceLaunchLink.h"
#include "screens/services/ServiceSettingsEditor.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;
using components::DVCheckbox;
using components::DVTableCell;
using models::UserRouteStatus;
using Provider = providers::AnonymisationServiceProvider;

namespace {

constexpr int kContentMargin = 24;
// The start-on-boot tick and the cell's padding.
constexpr int kStartOnBootMinimumWidth = 48;

// The colour goes into a copy of the label's palette under WindowText, the role a QLabel draws its
// text with, so the other palette roles stay as they were.
QLabel* tableText(QWidget* parent, qreal size, QFont::Weight weight = QFont::Normal,
                  QColor colour = components::colours::navy) {
    auto* label = new QLabel(parent);
    label->setFont(components::KitFonts::text(size, weight));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The same buttons repeat in each row, so the accessible name adds the service: "Edit" for a
// service called Wiki reads "Edit, Wiki".
QString forService(const QString& action, const models::DrevikTenantAccess& service) {
    return action + QStringLiteral(", ") + QString::fromStdString(service.nickname);
}

}  // namespace

// The order matters: the pages and their widgets are built first, then the model that fill()
// reads, then the connections, and refresh() comes last because it touches the widgets and may
// fill the table at once.
AnonymisationServiceLeft::AnonymisationServiceLeft(providers::AppContext& context,
                                                   const ScreenLinks& links, QWidget* parent)
    : QWidget(parent), context_(context), links_(links) {
    setObjectName(QStringLiteral("anonymisationServiceLeft"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    session_ = buildSessionView();
    pages_->addWidget(session_);

    errorLabel_ = tableText(pages_, 18, QFont::Bold, components::colours::errorRed);
    errorLabel_->setObjectName(QStringLiteral("anonymisationServicesError"));
    errorLabel_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(errorLabel_);

    spinnerPage_ = new QWidget(pages_);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage_);
    auto* spinner = new components::DVLoadingIcon(50, components::colours::navy, spinnerPage_);
    spinner->setAccessibleName(context.locale().translations().common().loading());
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    pages_->addWidget(spinnerPage_);

    auto* scroll = new QScrollArea(pages_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    main_ = buildMain();
    scroll->setWidget(main_);
    components::KitScrollBars::apply(scroll);
    // The scroll area has no member of its own, so refresh() reaches it by position: session is 0,
    // error 1, spinner 2 and this page 3. A page added ahead of it would shift that number.
    pages_->addWidget(scroll);

    model_ = new AnonymisationServiceModel(context, this);
    const auto refillTable = [this] { fill(); };
    connect(model_, &QAbstractItemModel::modelReset, this, refillTable);
    // Replaces just the rows that changed, so the other cells keep their widgets. The model's row
    // number is turned into a key and looked up in rowKeys_, because the table may have been
    // filled from an earlier state. A key that the table does not show yet makes a full fill()
    // necessary, and since that covers the rest of the range as well, the loop ends there.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                for (int row = first.row(); row <= last.row(); ++row) {
                    const std::string& key = model_->rowView(row).key;
                    const int shown = rowOf(key);
                    if (shown < 0) {
                        fill();
                        return;
                    }
                    table_->replaceRow(shown, rowCells(key));
                }
            });
    connect(&provider(), &Provider::changed, this, &AnonymisationServiceLeft::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &AnonymisationServiceLeft::refresh);
    connect(&context.tokenValidity(), &providers::TokenValidityProvider::changed, this,
            &AnonymisationServiceLeft::refresh);
    // Every row's texts are made again in the new language.
    connect(&context.locale(), &i18n::LocaleSettings::localeChanged, this, [this] {
        refresh();
        model_->reload();
    });
    refresh();
}

Provider& AnonymisationServiceLeft::provider() const {
    return context_.anonymisationService();
}

// Built once and shown for as long as the token counts as changed. It offers two ways on: signing
// in at once, or stopping the routes first and signing in after that.
QWidget* AnonymisationServiceLeft::buildSessionView() {
    const auto texts = context_.locale().translations();
    auto* view = new QWidget(pages_);
    view->setObjectName(QStringLiteral("sessionView"));
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    column->addWidget(
        new components::DVIconWidget(
            components::DVIcon(components::MaterialIcon::error, 64, components::colours::errorRed),
            view),
        0, Qt::AlignHCenter);
    auto* text = tableText(view, 16, QFont::Bold);
    text->setAlignment(Qt::AlignCenter);
    text->setText(texts.anonymisationPlatform().yourSessionHasExpiredPleaseLogInAgain());
    column->addWidget(text);
    column->addSpacing(16);
    // The flag is cleared before leaving, because refresh() puts the session view ahead of the
    // other pages while it is set. Both buttons hold their own copy of this lambda, so it may
    // outlive this function.
    const auto toSignIn = [this] {
        context_.tokenValidity().setTokenChanged(false);
        context_.router().navigateTo(providers::ShellPage::signin, true);
    };
    auto* login = new DVButton(
        {.label = texts.landingPage().login(), .onPressed = toSignIn, .height = 44, .width = 250},
        view);
    login->setObjectName(QStringLiteral("sessionLogin"));
    auto* stop = new DVButton({.label = texts.anonymisationPlatform().stopRoutes(),
                               .onPressed =
                                   [this, toSignIn] {
                                       // The coroutine gets what it needs as parameters and
                                       // captures nothing. The lambda object is a temporary that
                                       // is gone by the time the coroutine resumes, whereas
                                       // parameters live in the coroutine's frame; captured values
                                       // would be read from a destroyed object after the co_await.
                                       runtime::runDetached(
                                           [](Provider& provider, providers::AppContext& context,
                                              std::function<void()> then) -> QCoro::Task<void> {
                                               const providers::FlowOutcome outcome =
                                                   co_await provider.stopAllRoutes();
                                               // A refused stop stays here, with its reason, for
                                               // another try.
                                               if (outcome.alert) {
                                                   showAlert(context, *outcome.alert);
                                                   co_return;
                                               }
                                               then();
                                           }(provider(), context_, toSignIn),
                                           "stopping the services' routes");
                                   },
                               .height = 44,
                               .width = 250},
                              view);
    stop->setObjectName(QStringLiteral("sessionStopRoutes"));
    column->addWidget(login, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(stop, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// Made without a parent because QScrollArea::setWidget() takes ownership. The button, the count
// and the switch labels get their texts in refresh(), and fill() decides whether the table or the
// notice with its empty table is visible, so none of that is settled here.
QWidget* AnonymisationServiceLeft::buildMain() {
    auto* main = new QWidget;
    main->setObjectName(QStringLiteral("anonymisationServicesMain"));
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(kContentMargin, 24, kContentMargin, 24);
    column->setSpacing(16);
    auto* title = tableText(main, 26, QFont::Bold);
    title->setText(context_.locale().translations().noTranslate().anonymisationPlatformServices());
    column->addWidget(title);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    multiroute_ = new DVButton(
        {.onPressed = [this] { pressMultiroute(); }, .height = 30, .width = 225}, main);
    multiroute_->setObjectName(QStringLiteral("multirouteButton"));
    top->addWidget(multiroute_);
    activeCount_ = tableText(main, 15);
    activeCount_->setObjectName(QStringLiteral("activeRoutes"));
    activeCount_->setMinimumWidth(200);
    top->addWidget(activeCount_);
    top->addStretch(1);
    // The first argument tells onSwitch() which box was used: true for automatic retry, false for
    // the kill switch. The second is the state the user asked for.
    autoRetry_ = new DVCheckbox(
        false, [this](bool on) { onSwitch(true, on); }, main);
    autoRetry_->setObjectName(QStringLiteral("autoRetry"));
    autoRetryLabel_ = tableText(main, 13);
    // The label is a separate widget so that its text can wrap; setBuddy() ties it to the box it
    // describes.
    autoRetryLabel_->setBuddy(autoRetry_);
    killSwitch_ = new DVCheckbox(
        false, [this](bool on) { onSwitch(false, on); }, main);
    killSwitch_->setObjectName(QStringLiteral("killSwitch"));
    killSwitchLabel_ = tableText(main, 13);
    killSwitchLabel_->setBuddy(killSwitch_);
    top->addWidget(autoRetry_);
    top->addWidget(autoRetryLabel_);
    top->addWidget(killSwitch_);
    top->addWidget(killSwitchLabel_);
    column->addLayout(top);

    noServices_ = tableText(main, 14);
    noServices_->setObjectName(QStringLiteral("noServices"));
    column->addWidget(noServices_);
    emptyTable_ = new components::DVDataTable(main);
    emptyTable_->setObjectName(QStringLiteral("emptyServicesTable"));
    column->addWidget(emptyTable_);
    table_ = new components::DVDataTable(main);
    table_->setObjectName(QStringLiteral("servicesTable"));
    // Keyed by column number, so the enum behind these names has to follow the order in which
    // rowCells() adds its cells, with the tick column first.
    QMap<int, components::DVColumnWidth> widths;
    for (int fixed : {tick, status, routeId, tenant, actions}) {
        widths[fixed] = components::DVColumnWidth::intrinsic();
    }
    // The room left by the columns above is shared out: the two routes, a line per node, get
    // the largest shares, then the service's name and address, then the sources, cut short on a
    // laptop's screen either way. The start-on-boot column holds a tick at most: its share is
    // what its title needs on a wide window (1920 px), and on a laptop's (1366 px) it shortens
    // its title and leaves the room to the routes.
    widths[tunnelRoute] = components::DVColumnWidth::flex(2.5);
    widths[privacyRoute] = components::DVColumnWidth::flex(2.5);
    widths[serviceInfo] = components::DVColumnWidth::flex(2);
    widths[startOnBoot] = components::DVColumnWidth::flex(1.25, kStartOnBootMinimumWidth);
    table_->setColumnWidths(widths);
    column->addWidget(table_);
    column->addStretch(1);
    return main;
}

// An empty text takes the error away again. The page may still not change, since refresh() tests
// the session first and then, without an error, whether the provider is ready.
void AnonymisationServiceLeft::setErrorText(const QString& text) {
    error_ = text;
    refresh();
}

bool AnonymisationServiceLeft::showsSessionView() const {
    return pages_->currentWidget() == session_;
}

bool AnonymisationServiceLeft::showsSpinner() const {
    return pages_->currentWidget() == spinnerPage_;
}

bool AnonymisationServiceLeft::showsError() const {
    return pages_->currentWidget() == errorLabel_;
}

// Gives the row in the table as last filled, not the row in the model, and -1 for a service that
// is not shown. The two can differ between a change in the model and the next fill().
int AnonymisationServiceLeft::rowOf(const std::string& serviceId) const {
    const auto it = std::find(rowKeys_.begin(), rowKeys_.end(), serviceId);
    return it == rowKeys_.end() ? -1 : int(it - rowKeys_.begin());
}

// Finds a control by its object name within one service's row, or returns null if the service is
// not shown or the control does not exist at the moment. Cells without a widget are passed over,
// as a row's controls are made only when it comes into view.
QWidget* AnonymisationServiceLeft::control(const std::string& serviceId,
                                           const QString& name) const {
    const int row = rowOf(serviceId);
    if (row < 0) {
        return nullptr;
    }
    for (int column = 0; column < columnCount; ++column) {
        QWidget* cell = table_->cellWidget(row, column);
        if (!cell) {
            continue;
        }
        // The cell is tested first because findChild() searches only descendants. The
        // start-on-boot icon is itself the cell, while "connect" or "tick" sits inside a holder.
        if (cell->objectName() == name) {
            return cell;
        }
        if (auto* found = cell->findChild<QWidget*>(name)) {
            return found;
        }
    }
    return nullptr;
}

// Picks the page by priority: an expired session beats an error, an error beats the spinner, and
// the table comes last. Each earlier case returns at once, so the controls of the main page are
// updated only when that page is shown, and they catch up on the next call that gets that far.
void AnonymisationServiceLeft::refresh() {
    const auto texts = context_.locale().translations();
    if (context_.tokenValidity().tokenChanged()) {
        pages_->setCurrentWidget(session_);
        return;
    }
    if (!error_.isEmpty()) {
        errorLabel_->setText(error_);
        pages_->setCurrentWidget(errorLabel_);
        return;
    }
    if (!provider().ready()) {
        pages_->setCurrentWidget(spinnerPage_);
        return;
    }
    pages_->setCurrentWidget(pages_->widget(3));

    const MultirouteButtonLook look = MultirouteButtonLook::of(provider().buttonMessage(), texts);
    multiroute_->setVisible(provider().isMultipleRoutesSelected());
    multiroute_->setLabel(look.label);
    multiroute_->setType(look.type);
    const int active = context_.global().totalActiveRoutes();
    // With no active route the text is emptied and the label stays in place; its minimum width of
    // 200 keeps the space to the left of the stretch from collapsing.
    activeCount_->setText(active > 0 ? texts.anonymisationPlatform().totalNumberOfActiveRoutes(
                                           QString::number(active))
                                     : QString());
    autoRetryLabel_->setText(
        texts.invisibleAccess().autoRetryOnConnectionLostPreserveConnectivityWrapped());
    killSwitchLabel_->setText(texts.invisibleAccess().killSwitchModePreserveAnonymityWrapped());
    // The boxes carry no text of their own, so their accessible names are taken from the labels
    // beside them, after those have been set in the current language.
    autoRetry_->setAccessibleName(autoRetryLabel_->text());
    killSwitch_->setAccessibleName(killSwitchLabel_->text());
    // Takes the state from the provider, whatever the user has just clicked. onSwitch() relies on
    // this to put a box back when it refuses a change.
    autoRetry_->setChecked(provider().autoRetry());
    killSwitch_->setChecked(provider().killSwitch());

    // The header's box exists only once the table has asked for it, hence the null test. This is
    // where it loses its tick after pressMultiroute() has reset allTicked_.
    if (headerTick_ && headerTick_->isChecked() != allTicked_) {
        headerTick_->setChecked(allTicked_);
    }
    // Fills the table on the first pass that reaches the main page. Later passes leave the rows
    // alone, because the model's signals bring their changes; filling on each provider signal
    // would rebuild the whole table.
    if (!filled_) {
        fill();
    }
}

// Sets filled_ first, so a fill started by a model signal also counts and refresh() does not
// repeat it. Exactly one of the two tables is visible afterwards, and the notice goes with the
// empty one.
void AnonymisationServiceLeft::fill() {
    filled_ = true;
    const bool empty = model_->rowCount() == 0;
    noServices_->setVisible(empty);
    emptyTable_->setVisible(empty);
    table_->setVisible(!empty);
    if (empty) {
        fillNoServices();
    } else {
        fillTable();
    }
}

namespace {

// Ten titles, in the order in which rowCells() adds its cells after the tick. A column moved in
// one place has to move in the other and in the column widths too.
QList<DVTableCell> headerTexts(const i18n::Translations& texts) {
    const auto platform = texts.anonymisationPlatform();
    return {
        platform.status(),
        platform.routeId(),
        platform.tenant(),
        texts.invisibleServices().serviceInfo(),
        platform.source(),
        platform.sourceFilters(),
        platform.drevikTunnelRoute(),
        platform.drevikPrivacyRoute(),
        texts.common().actions(),
        texts.common().startOnAppsBoot(),
    };
}

}  // namespace

// Shows the titles above a single blank row, without the tick column. Clearing rowKeys_ makes
// rowOf() answer -1, so control() does not look into the hidden table for services shown earlier.
void AnonymisationServiceLeft::fillNoServices() {
    const auto texts = context_.locale().translations();
    noServices_->setText(texts.invisibleServices().noServiceYetPleaseContactTheAdmin());
    QList<DVTableCell> headers = headerTexts(texts);
    QList<DVTableCell> blank;
    // One blank cell for each of the ten titles from headerTexts().
    for (int i = 0; i < 10; ++i) {
        blank << QString();
    }
    emptyTable_->setContents(headers, {blank});
    rowKeys_.clear();
}

void AnonymisationServiceLeft::fillTable() {
    const auto texts = context_.locale().translations();
    QList<DVTableCell> headers;
    // The factory reads allTicked_ when it runs, so a header that is built again shows the current
    // state and not the one at the time of filling.
    headers << DVTableCell::widget([this] {
        auto* box = new DVCheckbox(
            allTicked_,
            [this](bool on) {
                // Stored before the provider is called: if that call leads to refresh(), the box
                // is compared with allTicked_, and an old value there would flip it back.
                allTicked_ = on;
                if (on) {
                    provider().tickRowsForMultiroute();
                } else {
                    provider().clearTicks();
                }
            },
            nullptr);
        box->setObjectName(QStringLiteral("tickAll"));
        box->setAccessibleName(
            context_.locale().translations().invisibleServices().selectEveryService());
        headerTick_ = box;
        return box;
    });
    headers << headerTexts(texts);

    // Keys and rows are appended in the same pass, which keeps the position in rowKeys_ equal to
    // the table's row number.
    rowKeys_.clear();
    QList<QList<DVTableCell>> rows;
    for (int at = 0; at < model_->rowCount(); ++at) {
        const std::string& key = model_->rowView(at).key;
        rowKeys_.push_back(key);
        rows << rowCells(key);
    }
    table_->setContents(headers, rows);
}

// Describes one row as eleven cells, one per column: plain texts, and factories for the cells that
// need a widget. A key that the model does not hold gives an empty list. The texts come from the
// model's row, while the factories ask the provider again when they run.
QList<DVTableCell> AnonymisationServiceLeft::rowCells(const std::string& key) {
    const auto at = model_->rowIndexOf(key);
    if (!at) {
        return {};
    }
    const ServiceRowView& shown = model_->rowView(*at);
    // The factories below run later, when key may refer to a string that no longer exists, so each
    // captures its own copy.
    const std::string id = key;
    const auto texts = context_.locale().translations();
    // Each control comes with the text it reads as, so that it is made only when its row comes
    // into view.
    const QString status = shown.online ? anonymisationServiceTexts::statusText(texts, shown.status)
                                        : texts.invisibleServices().offline();
    const QString info = texts.invisibleServices().nameName(shown.nickname) + u' ' +
                         texts.invisibleServices().localUriUri(shown.localUri);
    QList<DVTableCell> row;
    // An empty text goes with cells that have nothing to read out as text, here the tick and
    // further down the buttons and the icon.
    row << DVTableCell::widget([this, id] { return tickCell(id); }, QString());
    row << DVTableCell::widget([this, id] { return statusCell(id); }, status);
    row << DVTableCell(anonymisationServiceTexts::shortId(key));
    row << DVTableCell(shown.tenant);
    row << DVTableCell::widget([this, id] { return infoCell(id); }, info);
    row << DVTableCell(shown.source);
    row << DVTableCell(shown.sourceFilter);
    // Several lines each: a label, not the table's one-line text.
    for (const QString& text : {shown.tunnelText, shown.privacyText}) {
        // The text is captured by value, since the list that the loop walks over is gone before
        // the label is made.
        row << DVTableCell::widget(
            [text] {
                auto* label = components::fittedLabel(text, 12, nullptr);
                label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                return label;
            },
            text);
    }
    row << DVTableCell::widget([this, id] { return actionsCell(id); }, QString());
    if (shown.startOnBoot) {
        row << DVTableCell::widget(
            [] {
                auto* check = new components::DVIconWidget(components::DVIcon(
                    components::MaterialIcon::check, 30, components::colours::selectedBlue));
                check->setObjectName(QStringLiteral("startsOnBoot"));
                return check;
            },
            QString());
    } else {
        row << DVTableCell(QString());
    }
    return row;
}

// Box and tick state come from the provider when the cell is built, and a click goes straight back
// to it under the same key. If the provider has no settings for the key, the box is still made,
// just without an accessible name.
QWidget* AnonymisationServiceLeft::tickCell(const std::string& key) {
    const auto* settings = provider().serviceConstraints().find(key);
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(4, 30, 4, 30);
    auto* box = new DVCheckbox(
        provider().isCheckboxSelected(key),
        [this, key](bool on) { provider().setCheckbox(key, on); }, holder);
    box->setObjectName(QStringLiteral("tick"));
    box->setEnabled(provider().canSelectCheckbox(key));
    if (settings) {
        box->setAccessibleName(QString::fromStdString(settings->service.nickname));
    }
    layout->addWidget(box);
    return holder;
}

// Stacks the route's state, the restart button and the refresh period. An offline service shows a
// cross and the offline text in place of the route's status, so an active route is not visible
// here while its service is offline. Without settings the cell is still complete: restart is
// disabled and the period reads Off.
QWidget* AnonymisationServiceLeft::statusCell(const std::string& key) {
    const auto texts = context_.locale().translations();
    const auto* settings = provider().serviceConstraints().find(key);
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    const UserRouteStatus status = provider().routeStatusOf(key);
    const bool online = provider().isOnline(key);
    auto* text = components::fittedLabel({}, 12, cell);
    text->setObjectName(QStringLiteral("statusText"));
    if (online) {
        // Only active and inactive have a look of their own; the statuses in between, such as
        // PENDING_START or RECONNECTING, show as loading.
        auto* indicator = new components::DVStatusIndicator(
            15,
            status == UserRouteStatus::ROUTE_ACTIVE ? components::DVStatusIndicatorState::active
            : status == UserRouteStatus::ROUTE_INACTIVE
                ? components::DVStatusIndicatorState::inactive
                : components::DVStatusIndicatorState::loading,
            cell);
        text->setFullText(anonymisationServiceTexts::statusText(texts, status));
        indicator->setAccessibleName(text->fullText());
        row->addWidget(indicator);
    } else {
        auto* cross =
            new components::DVIconWidget(components::DVIcon(components::MaterialIcon::close, 15,
                                                            components::colours::offlineRed),
                                         cell);
        text->setFullText(texts.invisibleServices().offline());
        cross->setAccessibleName(text->fullText());
        row->addWidget(cross);
    }
    row->addWidget(text);
    column->addLayout(row);
    // The test of settings stands before settings->route because the pointer is null for an
    // unknown key. Restarting needs an active service as well as a route held in its settings.
    const bool canRestart =
        provider().isServiceActive(key) && settings && settings->route.has_value();
    auto* restart = new components::DVIconButton(
        components::DVIcon(components::MaterialIcon::sync, 18,
                           canRestart ? QColor(Qt::black) : components::colours::disabledGrey),
        settings ? forService(texts.anonymisationPlatform().refreshRoutes(), settings->service)
                 : texts.anonymisationPlatform().refreshRoutes(),
        cell);
    restart->setObjectName(QStringLiteral("restart"));
    restart->setEnabled(canRestart);
    connect(restart, &QAbstractButton::clicked, this, [this, key] { pressRestart(key); });
    column->addWidget(restart, 0, Qt::AlignLeft);
    auto* period =
        components::fittedLabel(choiceText(context_.locale().translations(),
                                           settings && !settings->refreshPeriod.empty()
                                               ? QString::fromStdString(settings->refreshPeriod)
                                               : QStringLiteral("Off")),
                                12, cell);
    period->setObjectName(QStringLiteral("refreshPeriod"));
    column->addWidget(period);
    return cell;
}

// Repeats the name and address that rowCells() gives as the cell's text, here as labels that can
// be selected with the mouse. The reference line appears only while a route id is reported, and an
// unknown key leaves the cell empty.
QWidget* AnonymisationServiceLeft::infoCell(const std::string& key) {
    const auto texts = context_.locale().translations();
    const auto* settings = provider().serviceConstraints().find(key);
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    if (!settings) {
        return cell;
    }
    for (const QString& line :
         {texts.invisibleServices().nameName(QString::fromStdString(settings->service.nickname)),
          texts.invisibleServices().localUriUri(
              QString::fromStdString(settings->service.localURI.toString()))}) {
        auto* label = components::fittedLabel(line, 12, cell);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
    }
    if (const auto id = provider().reportedRouteId(key)) {
        auto* reference =
            components::fittedLabel(texts.anonymisationPlatform().activeReferenceId() +
                                        QStringLiteral(": ") + QString::number(*id),
                                    11, cell, components::colours::disabledGrey);
        reference->setObjectName(QStringLiteral("activeReference"));
        column->addWidget(reference);
    }
    return cell;
}

// Builds the connect, edit and open buttons from the state at this moment. The buttons do not
// follow later changes by themselves; the row has to be replaced for that.
QWidget* AnonymisationServiceLeft::actionsCell(const std::string& key) {
    const auto texts = context_.locale().translations();
    const auto* settings = provider().serviceConstraints().find(key);
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(8, 10, 8, 10);
    column->setSpacing(5);
    if (!settings) {
        return cell;
    }
    const UserRouteStatus status = provider().routeStatusOf(key);
    const bool inactive = status == UserRouteStatus::ROUTE_INACTIVE;
    const bool online = provider().isOnline(key);
    const bool waiting = provider().waitingForStatus().isWaiting(settings->service.id);
    const DVButtonType type = inactive ? DVButtonType::primary : DVButtonType::secondary;
    // One options object serves the three buttons in turn, so whatever is not set again carries
    // over: the size and text style to both later buttons, and the type of the connect button to
    // edit. The label has to be set before forService() uses it.
    DVButton::Options options;
    options.width = 125;
    options.height = 30;
    options.textStyle.pixelSize = 15;
    options.type = type;

    options.label = routeActionLabel(texts, status, waiting);
    options.onPressed = [this, key] { pressConnect(key); };
    auto* connectButton = new DVButton(options, cell);
    connectButton->setObjectName(QStringLiteral("connect"));
    // Being offline blocks only the start of a route. An inactive service that is offline gives a
    // disabled button, but a route that is already running can still be stopped while its service
    // is offline, unless an answer is being waited for.
    connectButton->setEnabled(!waiting && !(inactive && !online));
    connectButton->setAccessibleName(forService(options.label, settings->service));

    options.label = texts.common().edit();
    options.onPressed = [this, key] { pressEdit(key); };
    auto* edit = new DVButton(options, cell);
    edit->setObjectName(QStringLiteral("edit"));
    // Settings can be edited only while no route uses them and the service is online.
    edit->setEnabled(inactive && online);
    edit->setAccessibleName(forService(options.label, settings->service));

    options.label = texts.invisibleServices().open();
    options.type =
        status == UserRouteStatus::ROUTE_ACTIVE ? DVButtonType::primary : DVButtonType::secondary;
    options.onPressed = [this, key] { pressOpen(key); };
    auto* open = new DVButton(options, cell);
    open->setObjectName(QStringLiteral("open"));
    open->setEnabled(status == UserRouteStatus::ROUTE_ACTIVE);
    open->setAccessibleName(forService(options.label, settings->service));

    column->addWidget(connectButton);
    column->addWidget(edit);
    column->addWidget(open);
    return cell;
}

// Runs a provider flow without holding up the caller and shows its alert, if it ends with one. The
// flow is moved into the coroutine's parameter so that the frame owns it until it ends. The text
// in what names the action for runDetached().
void AnonymisationServiceLeft::runFlow(QCoro::Task<providers::FlowOutcome> flow, const char* what) {
    runtime::runDetached(
        [](QCoro::Task<providers::FlowOutcome> inner,
           providers::AppContext& context) -> QCoro::Task<void> {
            const providers::FlowOutcome outcome = co_await std::move(inner);
            if (outcome.alert) {
                showAlert(context, *outcome.alert);
            }
        }(std::move(flow), context_),
        what);
}

// Looks the settings up again at the time of the press, because the service may have gone since
// the button was made; in that case the press does nothing.
void AnonymisationServiceLeft::pressConnect(const std::string& key) {
    const auto* settings = provider().serviceConstraints().find(key);
    if (!settings) {
        return;
    }
    runFlow(provider().connectOrDisconnect(key, settings->service), "connecting a service");
}

// The provider is told which service is being edited before the editor opens on the same key.
void AnonymisationServiceLeft::pressEdit(const std::string& key) {
    provider().beginEdit(key);
    ServiceSettingsEditor::open(this, context_, key);
}

void AnonymisationServiceLeft::pressOpen(const std::string& key) {
    const auto* settings = provider().serviceConstraints().find(key);
    if (!settings) {
        return;
    }
    // The link is worked out from the current settings on each press, so a changed address is
    // picked up without building the button again.
    const ServiceLaunchLink target = ServiceLaunchLink::of(settings->service);
    links_.openWithFeedback(this, target.url, target.fallback, runtime::LinkSchemes::services());
}

void AnonymisationServiceLeft::pressRestart(const std::string& key) {
    runFlow(provider().restartRoute(key), "restarting a service's route");
}

// Resets the header's tick at once but clears the rows' ticks only after the provider has
// finished, so the selection stays in place while the flow runs. The ticks go even if the outcome
// carries an alert, which runFlow() then shows.
void AnonymisationServiceLeft::pressMultiroute() {
    allTicked_ = false;
    runFlow(
        [](Provider& provider) -> QCoro::Task<providers::FlowOutcome> {
            const providers::FlowOutcome outcome =
                co_await provider.connectOrDisconnectMultipleRoutes();
            provider.clearTicks();
            co_return outcome;
        }(provider()),
        "connecting the ticked services");
}

// Passes a change on only if it is allowed, and otherwise calls refresh() to restore the boxes
// before explaining why. Active routes block both switches. After that, the kill switch also needs
// automatic retry: with no active route and retry off, ticking the kill switch resets the box to
// the provider's value, shows the alert and starts no flow.
void AnonymisationServiceLeft::onSwitch(bool autoRetry, bool wanted) {
    const auto texts = context_.locale().translations();
    if (provider().isAnyRoutesActive()) {
        refresh();
        showAlertCannotChangeData(context_);
        return;
    }
    if (autoRetry) {
        runFlow(provider().setAutoRetry(wanted), "switching automatic retry");
        return;
    }
    if (!provider().autoRetry()) {
        refresh();
        showAlert(context_, texts.invisibleAccess().killSwitchRequiresAutoReconnectToBeEnabled());
        return;
    }
    runFlow(provider().setKillSwitch(wanted), "switching the kill switch");
}

}  // namespace drevik::screens
