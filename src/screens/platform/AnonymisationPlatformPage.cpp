/*
 * Shows the platform's rules as a table with controls in its rows, under a top row of switches and
 * rule buttons. An expired session or a load error takes the place of this main view. Provider
 * signals lead through a zero timer to redraw, which settles the views and the top row; model
 * signals lead to redrawRows for changed rows or to refill for a new set. Row controls are made by
 * factories as rows come into view, register in rows_ under the rule's key, and get their state
 * from applyRow. Actions run detached and report through alerts.
 */
#include "screens/platform/AnonymisationPlatformPage.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVCountdownButton.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVFittedText.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVIconWidget.h"
#include "components/kit/DVModal.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"
#include "components/kit/KitScrollBars.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/TokenValidityProvider.h"
#include "runtime/Detached.h"
#include "runtime/FileDialogFolder.h"
#include "screens/common/Alerts.h"
#include "screens/common/MultirouteButtonLook.h"
#include "screens/common/PageLife.h"
#include "screens/common/ToolBarRowLayout.h"
#include "screens/platform/AnonymisationRuleModel.h"
#include "screens/platform/PlatformRuleEditor.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;
using components::DVCheckbox;
using components::DVColumnWidth;
using components::DVTableCell;
using models::UserRouteStatus;

namespace {

// The countdown button takes the connect button's place in the actions cell and is 175 pixels wide
// instead of 125, so a retrying rule needs a wider cell.
constexpr int kActionWidth = 125;
constexpr int kCountdownWidth = 175;
constexpr int kActionHeight = 30;
constexpr int kNameWidth = 150;
// The data source and its filter, the destination rules ("Protocol: udp; Address: ...;" one rule a
// line) and the route stay readable however many columns the row has: below these widths the
// page scrolls sideways; above them long lines break at their spaces and slashes.
constexpr int kSourceMinimumWidth = 90;
constexpr int kDestinationMinimumWidth = 180;
// The start-on-boot column holds a word at most: on a laptop's screen its title is cut (whole in
// its tool tip) and the room goes to the rules' texts.
constexpr int kStartOnBootMinimumWidth = 48;

// The Material font's lock glyph; the kit names only the glyphs it uses itself.
constexpr auto kLockGlyph = static_cast<components::MaterialIcon>(0xe897);

// A palette colour, not a style sheet, sets the text colour: the label's palette is copied,
// changed and set again. The parent given here owns the label.
QLabel* platformLabel(const QString& text, qreal size, QWidget* parent,
                      QFont::Weight weight = QFont::Normal,
                      QColor colour = components::colours::navy) {
    auto* shown = new QLabel(text, parent);
    shown->setFont(components::KitFonts::text(size, weight));
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, colour);
    shown->setPalette(palette);
    return shown;
}

}  // namespace

AnonymisationPlatformPage::AnonymisationPlatformPage(providers::AppContext& context,
                                                     const providers::ModeEntry& mode,
                                                     QWidget* parent)
    : QWidget(parent), context_(context), platform_(context.anonymisationPlatform()) {
    setObjectName(QStringLiteral("anonymisationPlatformPage"));
    const auto texts = context.locale().translations();
    // The chooser is kept as a function object, and importRules and exportRules go through it, so
    // another function can stand in for the dialogs. True asks where to save, false which file to
    // open. A cancelled dialog gives an empty path, which both callers take as a reason to stop.
    chooseFile_ = [this](bool save) {
        const auto texts = context_.locale().translations();
        const QString filter = texts.anonymisationPlatform().jsonFiles() + " (*.json)";
        const QString picked =
            save ? QFileDialog::getSaveFileName(
                       this, texts.anonymisationPlatform().export_(),
                       runtime::FileDialogFolder::suggestion(QStringLiteral("drevik-rules.json")),
                       filter)
                 : QFileDialog::getOpenFileName(this, texts.anonymisationPlatform().import_(),
                                                runtime::FileDialogFolder::start(), filter);
        runtime::FileDialogFolder::remember(picked);
        return picked;
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    sessionView_ = buildSessionView();
    layout->addWidget(sessionView_);
    errorView_ = new QWidget(this);
    // The layout attaches itself to errorView_ on construction. It starts empty, and redraw adds
    // the message to it.
    new QVBoxLayout(errorView_);
    layout->addWidget(errorView_);

    // The rule table is wider than a narrow window: the page then scrolls sideways, and the
    // table scrolls its rows itself.
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width down to its own minimum width; below that the
    // horizontal bar appears.
    scroller_->setWidgetResizable(true);
    // The controls inside take the focus; the scrolling frame around them does not.
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    components::KitScrollBars::apply(scroller_);
    mainView_ = new QWidget(scroller_);
    auto* column = new QVBoxLayout(mainView_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(platformLabel(texts.noTranslate().anonymisationPlatformAccess(), 26,
                                    mainView_, QFont::Bold, components::colours::navy));
    column->addWidget(buildTopRow());
    emptyView_ = buildEmptyView();
    column->addWidget(emptyView_);
    table_ = new components::DVDataTable(mainView_);
    table_->setObjectName(QStringLiteral("ruleTable"));
    table_->view()->setAccessibleName(texts.noTranslate().anonymisationPlatformAccess());
    // Column 3 is the name cell in the order of rowCells. The "%1" is passed through as the name,
    // so it stays in the text as a place for the table to put each row's own name.
    table_->setRowNameColumn(3, texts.anonymisationPlatform().ruleRow(QStringLiteral("%1")));
    // A row's controls are made as it comes into view, then given the row's state.
    connect(table_, &components::DVDataTable::controlsMade, this, [this](int at) {
        // The table may still show the previous contents while a refill is waiting, so a row
        // number it reports can be past the end of a model that has shrunk.
        if (at < model_->rowCount()) {
            applyRow(model_->rowView(at));
        }
    });
    // With a stretch of 10 against 1 for the space below, the table gets nearly the whole height
    // when it can use it.
    column->addWidget(table_, 10);
    // A short table leaves the room below it empty instead of spreading the rows above apart.
    column->addStretch(1);
    scroller_->setWidget(mainView_);
    // The filter works on mainView_ and its layout, so both have to exist before the viewport can
    // send it a resize.
    scroller_->viewport()->installEventFilter(this);
    layout->addWidget(scroller_, 1);

    model_ = new AnonymisationRuleModel(context, this);
    // A single-shot timer of 0 ms fires when control returns to the event loop. Three rows
    // inserted in one go restart it three times but lead to one refill, and the table is not
    // rebuilt while the model is still sending its signals.
    refillSoon_.setSingleShot(true);
    refillSoon_.setInterval(0);
    connect(&refillSoon_, &QTimer::timeout, this, &AnonymisationPlatformPage::refill);
    const auto refillLater = [this] { refillSoon_.start(); };
    connect(model_, &QAbstractItemModel::modelReset, this, refillLater);
    connect(model_, &QAbstractItemModel::rowsInserted, this, refillLater);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, refillLater);
    // Changes to existing rows are handled at once and not through the timer: redrawRows touches
    // just the rows named, and asks for a refill itself when that is not enough.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                redrawRows(first.row(), last.row());
            });

    // The same gathering for the views and the top row: one user action can make several of the
    // four providers below signal, and they end in a single redraw.
    redrawSoon_.setSingleShot(true);
    redrawSoon_.setInterval(0);
    connect(&redrawSoon_, &QTimer::timeout, this, &AnonymisationPlatformPage::redraw);
    const auto soon = [this] { redrawSoon_.start(); };
    connect(&platform_, &providers::AnonymisationPlatformProvider::changed, this, soon);
    connect(&context.global(), &providers::GlobalProvider::changed, this, soon);
    connect(&context.tokenValidity(), &providers::TokenValidityProvider::changed, this, soon);
    connect(&context.invisibleAccess(), &providers::InvisibleAccessProvider::changed, this, soon);

    // Gets two callbacks: one that loads the page's data and one that takes an error text. redraw
    // reads an empty text as no error, so passing one brings the main view back.
    life_ = new PageLife(
        *this, context, mode, [this] { return load(); },
        [this](const QString& text) {
            error_ = text;
            redraw();
        });
    // Every row's texts are made again in the new language, the destination rules' too.
    connect(&context.locale(), &i18n::LocaleSettings::localeChanged, this, [this] {
        retranslate();
        model_->reload();
    });
    // The session's state changed: the rules the service keeps for it are read again.
    connect(&context.tokenValidity(), &providers::TokenValidityProvider::changed, this, [this] {
        // This comes on top of the redraw connected to the same signal above: that one switches
        // the view, this one fetches data, and only while the page is on screen.
        if (life_->onScreen()) {
            runtime::runDetached(platform_.fetchRouteConstraints(), "loading the platform rules");
        }
    });
    // Runs last because it writes into widgets made above and ends in redraw, which reads model_.
    // It fills the labels that the build methods left empty and, through redraw, causes the first
    // refill.
    retranslate();
}

bool AnonymisationPlatformPage::eventFilter(QObject* watched, QEvent* event) {
    // The page scrolls sideways only and the table scrolls its own rows, so the view inside
    // keeps the height shown: sized to its wrapped top row's height for width, it would grow as
    // tall as all the rows, and the last of them would lie below the window, out of reach.
    if (watched == scroller_->viewport() && event->type() == QEvent::Resize) {
        const int shown = static_cast<QResizeEvent*>(event)->size().height();
        // With a layout minimum of 420, a viewport 700 high gives a height of 700, and one 300
        // high gives 420, so the layout is not squeezed below its minimum.
        mainView_->setFixedHeight(qMax(shown, mainView_->layout()->minimumSize().height()));
    }
    // The resize is observed, not consumed: it goes on to the scroll area, which needs it to lay
    // out its contents.
    return QWidget::eventFilter(watched, event);
}

// Sets the texts that live outside the rule table. The table's own headers and row texts are made
// in refill, so after a change of language they follow from the model's reload and not from here.
void AnonymisationPlatformPage::retranslate() {
    const auto texts = context_.locale().translations();
    const auto& platformTexts = texts.anonymisationPlatform();
    sessionMessage_->setText(platformTexts.yourSessionHasExpiredPleaseLogInAgain());
    login_->setLabel(texts.landingPage().login());
    stopRoutes_->setLabel(platformTexts.stopRoutes());
    const QString autoRetry =
        texts.invisibleAccess().autoRetryOnConnectionLostPreserveConnectivityWrapped();
    autoRetryLabel_->setText(autoRetry);
    // The visible text is wrapped by hand. simplified() turns line breaks and runs of spaces into
    // single spaces, so it is read aloud as one sentence.
    autoRetry_->setAccessibleName(autoRetry.simplified());
    const QString killSwitch = texts.invisibleAccess().killSwitchModePreserveAnonymityWrapped();
    killSwitchLabel_->setText(killSwitch);
    killSwitch_->setAccessibleName(killSwitch.simplified());
    create_->setLabel(platformTexts.create());
    import_->setLabel(platformTexts.import_());
    export_->setLabel(platformTexts.export_());
    emptyText_->setText(platformTexts.noRulesYetPleaseCreateOne());
    // Nine titles over one row of nine blanks. The rule table has ten columns; the one left out
    // here is the tick column, as there is nothing to tick.
    emptyTable_->setContents(
        {platformTexts.status(), platformTexts.routeId(), platformTexts.name(),
         platformTexts.source(), platformTexts.sourceFilters(), platformTexts.destinationFilters(),
         platformTexts.drevikRoute(), texts.common().actions(), texts.common().startOnAppsBoot()},
        {QList<DVTableCell>(9, DVTableCell(QStringLiteral(" ")))});
    table_->setRowNameColumn(3, platformTexts.ruleRow(QStringLiteral("%1")));
    redraw();
}

AnonymisationPlatformPage::~AnonymisationPlatformPage() = default;

// Builds the view that redraw shows while the token counts as changed. It offers two ways on:
// signing in straight away, or stopping the rules' routes first and then signing in.
QWidget* AnonymisationPlatformPage::buildSessionView() {
    const auto texts = context_.locale().translations();
    auto* view = new QWidget(this);
    auto* column = new QVBoxLayout(view);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(16);
    auto* lock = new components::DVIconWidget(
        components::DVIcon(kLockGlyph, 64, components::colours::dangerRed), view);
    column->addWidget(lock, 0, Qt::AlignHCenter);
    auto* message = platformLabel({}, 16, view, QFont::Bold);
    sessionMessage_ = message;
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    const auto signIn = [this] {
        // The flag is lowered before leaving, because redraw would keep showing this view for as
        // long as it is set.
        context_.tokenValidity().setTokenChanged(false);
        context_.router().navigateTo(providers::ShellPage::signin, true);
    };
    login_ = new DVButton(
        {.label = texts.landingPage().login(), .onPressed = signIn, .height = 44, .width = 250},
        view);
    stopRoutes_ = new DVButton(
        {.label = texts.anonymisationPlatform().stopRoutes(),
         .onPressed =
             [this, signIn] {
                 // The page and the next step are parameters of the coroutine, not captures.
                 // Captures live in the lambda object, which is gone at the end of this statement,
                 // while parameters are copied into the coroutine and survive its waits.
                 runtime::runDetached(
                     [](AnonymisationPlatformPage* page,
                        std::function<void()> then) -> QCoro::Task<void> {
                         // The ticket is taken from the page's lifetime_ before the wait, and the
                         // wait goes through it, because the code after it uses the page again.
                         const runtime::Epoch::Ticket wanted = page->lifetime_.ticket();
                         const providers::FlowOutcome outcome =
                             co_await wanted(page->platform_.stopAllRoutes());
                         // A refused stop stays here, with its reason,
                         // for another try.
                         if (outcome.alert) {
                             showAlert(page->context_, *outcome.alert);
                             co_return;
                         }
                         then();
                     }(this, signIn),
                     "stopping the rules' routes");
             },
         .height = 44,
         .width = 250},
        view);
    column->addWidget(login_, 0, Qt::AlignHCenter);
    column->addWidget(stopRoutes_, 0, Qt::AlignHCenter);
    return view;
}

// Builds two groups, leading and trailing, which the row layout can place side by side or one
// below the other. The widgets made here are kept in members, so that retranslate and redrawTopRow
// can update them later.
QWidget* AnonymisationPlatformPage::buildTopRow() {
    const auto texts = context_.locale().translations();
    const auto& platformTexts = texts.anonymisationPlatform();
    // The ticked rules' button and the count lead; the switches and the rule buttons follow on
    // the same line while it is wide enough, on a line of their own below otherwise, so that no
    // action is ever past the right edge.
    auto* row = new QWidget(mainView_);
    auto* parts = new ToolBarRowLayout(row);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(20);
    auto* leading = new QWidget(row);
    auto* line = new QHBoxLayout(leading);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(20);
    parts->addWidget(leading);
    multi_ = new DVButton(
        {.label = platformTexts.connectAll(),
         .onPressed =
             [this] {
                 runtime::runDetached(
                     [](AnonymisationPlatformPage* page) -> QCoro::Task<void> {
                         const runtime::Epoch::Ticket wanted = page->lifetime_.ticket();
                         const auto outcome =
                             co_await wanted(page->platform_.connectOrDisconnectMultipleRoutes());
                         // The ticks are dropped whatever the outcome, before an alert is shown,
                         // so a failed attempt needs the rules to be ticked again. allTicked_ is
                         // cleared along with them, or the header box would stay ticked over
                         // unticked rows.
                         page->allTicked_ = false;
                         page->platform_.clearTicks();
                         if (outcome.alert) {
                             showAlert(page->context_, *outcome.alert);
                         }
                     }(this),
                     "acting on the ticked rules");
             },
         .height = 30,
         .width = 225},
        leading);
    line->addWidget(multi_);
    activeRoutes_ = platformLabel({}, 16, leading);
    // The minimum width holds the place of the count while its text is empty with no active
    // routes.
    activeRoutes_->setMinimumWidth(300);
    line->addWidget(activeRoutes_);
    line->addStretch(1);

    auto* trailing = new QWidget(row);
    // line now points at the trailing group's layout. The two helpers below capture it by
    // reference, so what they make lands there and not in the leading group.
    line = new QHBoxLayout(trailing);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(20);
    parts->addWidget(trailing);

    // Makes a box with its caption beside it. The box is stored through the reference to the
    // member pointer, and the caption is returned for the caller to keep. Both texts are empty at
    // this stage and are set in retranslate.
    const auto switchBox = [&](DVCheckbox*& box, const QString& text, auto onChange) {
        auto* holder = new QWidget(trailing);
        auto* pair = new QHBoxLayout(holder);
        pair->setContentsMargins(0, 0, 0, 0);
        box = new DVCheckbox(false, onChange, holder);
        box->setAccessibleName(text.simplified());
        pair->addWidget(box);
        auto* shown = platformLabel(text, 12, holder);
        pair->addWidget(shown);
        line->addWidget(holder);
        return shown;
    };
    autoRetryLabel_ = switchBox(autoRetry_, {}, [this](bool on) { changeAutoRetry(on); });
    killSwitchLabel_ = switchBox(killSwitch_, {}, [this](bool on) { changeKillSwitch(on); });

    // Makes one rule button and appends it to the trailing line, so the order of the calls below
    // is the order on screen.
    const auto topButton = [&](const QString& text, std::function<void()> pressed) {
        auto* button = new DVButton({.label = text,
                                     .onPressed = std::move(pressed),
                                     .height = 30,
                                     .width = 130,
                                     .textStyle = {.pixelSize = 14}},
                                    trailing);
        line->addWidget(button);
        return button;
    };
    create_ = topButton(platformTexts.create(), [this] { openEditor(std::nullopt); });
    import_ = topButton(platformTexts.import_(), [this] { importRules(); });
    export_ = topButton(platformTexts.export_(), [this] { exportRules(); });
    return row;
}

// The table here gets its titles and its blank row in retranslate. It shows which columns a rule
// will have while there are none.
QWidget* AnonymisationPlatformPage::buildEmptyView() {
    auto* view = new QWidget(mainView_);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    emptyText_ = platformLabel({}, 14, view);
    column->addWidget(emptyText_);
    emptyTable_ = new components::DVDataTable(view);
    emptyTable_->setObjectName(QStringLiteral("emptyRuleTable"));
    emptyTable_->view()->setAccessibleName(
        context_.locale().translations().noTranslate().anonymisationPlatformAccess());
    column->addWidget(emptyTable_);
    return view;
}

// --- Drawing ---

bool AnonymisationPlatformPage::showsSessionView() const {
    // isHidden() reports what was set on the widget itself. isVisible() would also be false while
    // the window around it is not shown, and the answer would then depend on more than the page's
    // state.
    return !sessionView_->isHidden();
}

bool AnonymisationPlatformPage::showsEmptyView() const {
    return !mainView_->isHidden() && !emptyView_->isHidden();
}

// Decides which view is up and refreshes the top row, but leaves the rows to the model's signals.
// An expired session wins over an error: with both, only the session view is shown.
void AnonymisationPlatformPage::redraw() {
    // redraw is also called directly, by the error callback and retranslate. Stopping the timer
    // drops a waiting call that would repeat the same work.
    redrawSoon_.stop();
    const bool expired = context_.tokenValidity().tokenChanged();
    sessionView_->setVisible(expired);
    // The message widget is replaced only when the text differs from the one shown, so frequent
    // redraws do not rebuild it.
    if (errorShown_ != error_) {
        errorShown_ = error_;
        // Only direct children are listed. A recursive search would also list their children,
        // which are deleted along with their parents, and qDeleteAll would then delete them twice.
        qDeleteAll(errorView_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        if (!error_.isEmpty()) {
            errorView_->layout()->addWidget(renderErrorMessage(error_, errorView_));
        }
    }
    errorView_->setVisible(!expired && !error_.isEmpty());
    mainView_->setVisible(!expired && error_.isEmpty());
    // The scroll area follows the state just set on mainView_, so no empty frame stays behind next
    // to the session or error view.
    scroller_->setVisible(!mainView_->isHidden());
    redrawTopRow();

    emptyView_->setVisible(model_->rowCount() == 0);
    // Only the first redraw fills the table. After that refill raises the counter, and later fills
    // come from the model's signals, so a change in the top row does not remake the rows'
    // controls.
    if (refills_ == 0) {
        refill();
    }
}

// Updates rows first to last, both included, by the cheapest way that fits: new state for controls
// already made, new cell texts for a row not yet in view, or a full refill when a plain value has
// changed.
void AnonymisationPlatformPage::redrawRows(int first, int last) {
    // A waiting refill makes these rows anew from the model. Until it has run, the table's rows
    // need not match the model's, so comparing them would prove nothing.
    if (refillSoon_.isActive()) {
        return;
    }
    for (int at = first; at <= last && at < model_->rowCount(); ++at) {
        const RuleRowView& row = model_->rowView(at);
        // The table is asked where it shows this model row. cellText takes that position, while
        // replaceRow and fitColumnsToRow below take the model's row number.
        const int position = table_->positionOfRow(at);
        for (int column = 0; column < AnonymisationRuleModel::columnTotal; ++column) {
            if (AnonymisationRuleModel::isValueColumn(column) &&
                table_->cellText(position, column) !=
                    AnonymisationRuleModel::valueText(row, column)) {
                // Plain value cells have no widget for applyRow to update, so a single different
                // text leads to a refill, and the remaining rows are left to it.
                refillSoon_.start();
                return;
            }
        }
        // A row gets its entry in rows_ when the first of its controls is made, so a missing entry
        // means that there is no widget to update.
        if (rows_.find(row.key) == rows_.end()) {
            // Not yet in view: only what the row reads as changes.
            table_->replaceRow(at, rowCells(row));
            continue;
        }
        applyRow(row);
        // A route's text takes the width of its longest address line.
        table_->fitColumnsToRow(at);
    }
}

// Brings the top row in line with the providers. The button for ticked rules takes its label, type
// and accessible name from one look, so the three agree.
void AnonymisationPlatformPage::redrawTopRow() {
    const auto texts = context_.locale().translations();
    multi_->setVisible(platform_.isMultipleRoutesSelected());
    const MultirouteButtonLook look = MultirouteButtonLook::of(platform_.buttonMessage(), texts);
    multi_->setLabel(look.label);
    multi_->setType(look.type);
    multi_->setAccessibleName(look.label);
    const int active = context_.global().totalActiveRoutes();
    activeRoutes_->setText(
        active > 0 ? texts.anonymisationPlatform().totalNumberOfActiveRoutes(active) : QString());
    autoRetry_->setChecked(platform_.autoRetry());
    killSwitch_->setChecked(platform_.killSwitch());
    // The header box is made by a factory during or after a refill, so there may be none yet when
    // this first runs.
    if (headerTick_) {
        headerTick_->setChecked(allTicked_);
    }
}

// Rebuilds the whole table from the model: headers, rows and column widths. Controls made earlier
// are given up, and new ones are made as rows come into view.
void AnonymisationPlatformPage::refill() {
    refillSoon_.stop();
    const auto texts = context_.locale().translations();
    const auto& platformTexts = texts.anonymisationPlatform();
    // Must come before setContents. The new controls register in rows_ as they are made, and
    // clearing it later would forget them, so applyRow could no longer find them.
    rows_.clear();
    emptyView_->setVisible(model_->rowCount() == 0);
    QList<DVTableCell> headers;
    // The factory may run after this method has returned, so the name is captured by value. The
    // box starts from allTicked_, which lets a rebuilt header keep the user's choice.
    headers << DVTableCell::widget([this, name = platformTexts.selectAllRules()] {
        auto* box = new DVCheckbox(allTicked_, [this](bool on) {
            allTicked_ = on;
            if (on) {
                platform_.tickRowsForMultiroute();
            } else {
                platform_.clearTicks();
            }
        });
        box->setAccessibleName(name);
        headerTick_ = box;
        return box;
    });
    headers << DVTableCell(platformTexts.status()) << DVTableCell(platformTexts.routeId())
            << DVTableCell(platformTexts.name()) << DVTableCell(platformTexts.source())
            << DVTableCell(platformTexts.sourceFilters())
            << DVTableCell(platformTexts.destinationFilters())
            << DVTableCell(platformTexts.drevikRoute()) << DVTableCell(texts.common().actions())
            << DVTableCell(texts.common().startOnAppsBoot());
    QList<QList<DVTableCell>> cells;
    cells.reserve(model_->rowCount());
    // Cells are added in the model's row order; redrawRows and the controlsMade handler count on
    // this when they use a row number for both the table and the model.
    for (int at = 0; at < model_->rowCount(); ++at) {
        cells.append(rowCells(model_->rowView(at)));
    }
    table_->setContents(headers, cells);
    // The numbers are positions in the header list above. The destinations and the route weigh 2
    // against 1 for the source and its filter, and start-on-boot weighs 0.9.
    table_->setColumnWidths({{0, DVColumnWidth::intrinsic()},
                             {1, DVColumnWidth::intrinsic()},
                             {2, DVColumnWidth::intrinsic()},
                             {3, DVColumnWidth::fixed(kNameWidth)},
                             {4, DVColumnWidth::flex(1, kSourceMinimumWidth)},
                             {5, DVColumnWidth::flex(1, kSourceMinimumWidth)},
                             {6, DVColumnWidth::flex(2, kDestinationMinimumWidth)},
                             {7, DVColumnWidth::flex(2, kDestinationMinimumWidth)},
                             {8, DVColumnWidth::intrinsic()},
                             {9, DVColumnWidth::flex(0.9, kStartOnBootMinimumWidth)}});
    // From now on redraw leaves the filling of the table to the model's signals.
    ++refills_;
}

// Gives a row's ten cells in the order of refill's headers. refill uses it for the whole table and
// redrawRows for a single row out of view.
QList<DVTableCell> AnonymisationPlatformPage::rowCells(const RuleRowView& row) {
    using Column = AnonymisationRuleModel::Column;
    // The factories capture the key and not the row: they may run much later, when the reference
    // could point at a row that has moved or gone.
    const int key = row.key;
    // Each control comes with the text it reads as, so that it is made only when its row comes
    // into view.
    return {
        DVTableCell::widget([this, key] { return makeTickCell(key); }, QString()),
        DVTableCell::widget([this, key] { return makeStatusCell(key); }, row.statusText),
        DVTableCell(key),
        DVTableCell::widget([this, key] { return makeNameCell(key); }, row.name),
        DVTableCell(AnonymisationRuleModel::valueText(row, Column::source)),
        DVTableCell(AnonymisationRuleModel::valueText(row, Column::sourceFilter)),
        DVTableCell::widget([this, key] { return makeDestinationCell(key); }, row.destinations),
        DVTableCell::widget([this, key] { return makeRouteCell(key); }, row.routeText),
        DVTableCell::widget([this, key] { return makeActionsCell(key); }, QString()),
        DVTableCell(AnonymisationRuleModel::valueText(row, Column::startOnBoot)),
    };
}

// Copies a row's state into the controls made for it. It is the one place that does so, both for
// controls just made and for later changes, which is why the factories can start with neutral
// values.
void AnonymisationPlatformPage::applyRow(const RuleRowView& row) {
    const auto found = rows_.find(row.key);
    if (found == rows_.end()) {
        return;
    }
    // Counted only for rows that have controls, so calls for rows out of view leave the number
    // unchanged.
    ++rowRedraws_;
    const RowWidgets& widgets = found->second;
    const auto texts = context_.locale().translations();
    const QString rowName = texts.anonymisationPlatform().ruleRow(row.name);
    // Adds the rule's name to a button's own label, since many rows have a button with the same
    // words and they would otherwise sound alike.
    const auto named = [&rowName](const QString& own) {
        return own + QStringLiteral(", ") + rowName;
    };
    // Each control is tested before use: cells are made one at a time, so a row's entry can exist
    // while some of its fields are still empty.
    if (widgets.tick) {
        widgets.tick->setChecked(row.ticked);
        widgets.tick->setEnabled(row.tickable);
    }
    if (widgets.dot) {
        widgets.dot->setState(row.indicator);
    }
    if (widgets.statusText) {
        widgets.statusText->setFullText(row.statusText);
    }
    if (widgets.period) {
        widgets.period->setFullText(row.refreshPeriod);
    }
    if (widgets.name) {
        widgets.name->setFullText(row.name);
    }
    if (widgets.reference) {
        // The line with the active route's id takes up room only while there is such a route; its
        // text is emptied as well as hidden.
        widgets.reference->setVisible(row.activeRouteId.has_value());
        widgets.reference->setFullText(row.activeRouteId
                                           ? texts.anonymisationPlatform().activeReferenceId() +
                                                 ": " + QString::number(*row.activeRouteId)
                                           : QString());
    }
    if (widgets.route) {
        widgets.route->setFullText(row.routeText);
    }
    if (widgets.destinations) {
        widgets.destinations->setFullText(row.destinations);
    }
    if (widgets.connect) {
        // Connect and countdown share one place in the cell. Both follow row.countdown with
        // opposite signs, so one of them is shown at a time.
        widgets.connect->setVisible(!row.countdown);
        widgets.connect->setLabel(row.connectLabel);
        widgets.connect->setType(row.connectType);
        widgets.connect->setEnabled(!row.connectDisabled);
        widgets.connect->setAccessibleName(named(row.connectLabel));
    }
    if (widgets.countdown) {
        widgets.countdown->setVisible(row.countdown);
        if (row.countdown) {
            // The countdown is refreshed before its name is set, because the name is built from
            // the label the button then carries.
            widgets.countdown->refresh();
            widgets.countdown->button()->setAccessibleName(
                named(widgets.countdown->button()->label()));
        }
    }
    if (widgets.edit) {
        widgets.edit->setEnabled(row.editable);
        // Edit and delete take the connect button's type, so the three look alike in a row.
        // Whether they can be pressed depends on row.editable and not on connectDisabled.
        widgets.edit->setType(row.connectType);
    }
    if (widgets.remove) {
        widgets.remove->setEnabled(row.editable);
        widgets.remove->setType(row.connectType);
    }
}

// --- Cells ---

QWidget* AnonymisationPlatformPage::makeTickCell(int key) {
    const auto texts = context_.locale().translations();
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 30, 0, 30);
    // The box starts unticked whatever the rule's state; applyRow sets the real state once the
    // table reports the row's controls as made.
    auto* box = new DVCheckbox(
        false, [this, key](bool on) { platform_.setTicked(key, on); }, holder);
    box->setAccessibleName(texts.anonymisationPlatform().selectRule());
    layout->addWidget(box);
    // operator[] creates the row's entry if this is its first control. The other factories do the
    // same, so the order in which the cells are made does not matter.
    rows_[key].tick = box;
    return holder;
}

QWidget* AnonymisationPlatformPage::makeStatusCell(int key) {
    const auto texts = context_.locale().translations();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto* statusLine = new QHBoxLayout;
    auto* dot =
        new components::DVStatusIndicator(15, components::DVStatusIndicatorState::inactive, holder);
    auto* text = components::fittedLabel({}, 12, holder);
    statusLine->addWidget(dot);
    statusLine->addWidget(text);
    column->addLayout(statusLine);
    auto* refresh = new components::DVIconButton(
        components::DVIcon(components::MaterialIcon::sync, 18, Qt::black),
        texts.anonymisationPlatform().refreshRoute(), holder);
    // Passing this as the context ends the connection with the page, so a late click cannot reach
    // a page that is gone. The handler keeps the key and so still finds the rule after rows have
    // moved.
    connect(refresh, &QAbstractButton::clicked, this,
            [this, key] { runFlow(platform_.restartRoute(key), "restarting a rule's route"); });
    column->addWidget(refresh, 0, Qt::AlignLeft);
    auto* period = components::fittedLabel({}, 12, holder);
    column->addWidget(period);
    // One reference serves the four fields, which saves three searches. Nothing is added to or
    // removed from rows_ while it is in use.
    RowWidgets& widgets = rows_[key];
    widgets.dot = dot;
    widgets.statusText = text;
    widgets.refresh = refresh;
    widgets.period = period;
    return holder;
}

QWidget* AnonymisationPlatformPage::makeNameCell(int key) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // The rule may have left the model by the time its cell is made. rowOfKey then gives null and
    // the label starts empty.
    const RuleRowView* row = model_->rowOfKey(key);
    auto* nameLabel = components::fittedLabel(row ? row->name : QString(), 14, holder);
    auto* reference = components::fittedLabel({}, 11, holder, components::colours::disabledGrey);
    // Hidden from the start, so no blank line shows before applyRow knows whether the rule has an
    // active route.
    reference->hide();
    column->addWidget(nameLabel);
    column->addWidget(reference);
    rows_[key].name = nameLabel;
    rows_[key].reference = reference;
    return holder;
}

QWidget* AnonymisationPlatformPage::makeRouteCell(int key) {
    const RuleRowView* row = model_->rowOfKey(key);
    auto* route = components::fittedLabel(row ? row->routeText : QString(), 12, nullptr);
    // One line per position and one per node in use: the row is made as tall as a running
    // route needs, so a route event never has to change the rows' height.
    route->setMinimumHeight(route->fontMetrics().lineSpacing() * 11);
    route->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    route->setTextInteractionFlags(Qt::NoTextInteraction);
    rows_[key].route = route;
    return route;
}

QWidget* AnonymisationPlatformPage::makeDestinationCell(int key) {
    const RuleRowView* row = model_->rowOfKey(key);
    // The label starts with the model's text when the rule is still there, and applyRow replaces
    // it when the rule changes.
    auto* destinations = components::fittedLabel(row ? row->destinations : QString(), 12, nullptr);
    destinations->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows_[key].destinations = destinations;
    return destinations;
}

QWidget* AnonymisationPlatformPage::makeActionsCell(int key) {
    const auto texts = context_.locale().translations();
    auto* holder = new QWidget;
    // Stacked, the actions take one button's width from the columns that show the rule.
    auto* line = new QVBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(5);
    // Both the connect and the countdown button use this handler, so pressing during a countdown
    // runs the same flow as pressing the plain button.
    const auto connectOrDisconnect = [this, key] {
        runFlow(platform_.connectOrDisconnect(key), "connecting or disconnecting a rule");
    };
    auto* connectButton = new DVButton({.label = texts.common().connect(),
                                        .onPressed = connectOrDisconnect,
                                        .height = kActionHeight,
                                        .width = kActionWidth},
                                       holder);
    // The button asks for its state through callbacks instead of storing it. They look the row up
    // by key at the time of the call, so they follow the model without being set again.
    auto* countdown = new components::DVCountdownButton(
        {.periodSource = [this, key]() -> QCoro::Task<std::optional<int>> {
             const auto id = platform_.routeIdOf(key);
             // Without a route there is no retry to ask about, so the answer is no period.
             if (!id) {
                 co_return std::nullopt;
             }
             co_return co_await context_.global().getAutoReconnectStatus(*id);
         },
         .onPressed = connectOrDisconnect,
         .isDisabled =
             [this, key] {
                 const RuleRowView* row = model_->rowOfKey(key);
                 // A rule no longer in the model counts as not disabled here, and its label below
                 // is empty.
                 return row && row->connectDisabled;
             },
         .countdownLabel =
             [this](int remaining) {
                 return context_.locale().translations().anonymisationPlatform().retryingInSeconds(
                     remaining);
             },
         .plainLabel =
             [this, key] {
                 const RuleRowView* row = model_->rowOfKey(key);
                 return row ? row->connectLabel : QString();
             },
         .typeSource = [] { return DVButtonType::secondary; },
         .height = kActionHeight,
         .width = kCountdownWidth},
        holder);
    // Starts hidden next to the connect button; applyRow swaps the two when the row is counting
    // down.
    countdown->hide();
    auto* edit = new DVButton({.label = texts.common().edit(),
                               .onPressed = [this, key] { openEditor(key); },
                               .height = kActionHeight,
                               .width = kActionWidth},
                              holder);
    auto* remove = new DVButton({.label = texts.common().delete_(),
                                 .onPressed = [this, key] { openDeleteConfirmation(key); },
                                 .height = kActionHeight,
                                 .width = kActionWidth},
                                holder);
    line->addWidget(connectButton);
    line->addWidget(countdown);
    line->addWidget(edit);
    line->addWidget(remove);
    RowWidgets& widgets = rows_[key];
    widgets.connect = connectButton;
    widgets.countdown = countdown;
    widgets.edit = edit;
    widgets.remove = remove;
    return holder;
}

QString AnonymisationPlatformPage::destinationText(int key) const {
    // Looks in the model and not in the label, so it also answers for a row whose controls have
    // not been made. An unknown key gives an empty text.
    const RuleRowView* row = model_->rowOfKey(key);
    return row ? row->destinations : QString();
}

// --- Loading and actions ---

QCoro::Task<void> AnonymisationPlatformPage::load() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    // The rules are read here only if they have not been loaded yet, and in a task of their own,
    // so the page does not wait for them. Later readings come with changes of the session.
    if (!platform_.rulesLoaded()) {
        runtime::runDetached(platform_.fetchRouteConstraints(), "loading the platform rules");
    }
    // This is the part that load waits for, so load ends when fetchData does, whether or not the
    // rules have arrived.
    co_await wanted(platform_.fetchData());
}

// Common path for the actions: runs a flow without waiting for it and shows its alert, if it has
// one. A flow without an alert ends silently, and its effect on the page comes through the
// providers' signals. The second argument describes the job to runDetached.
void AnonymisationPlatformPage::runFlow(QCoro::Task<providers::FlowOutcome> flow,
                                        const char* what) {
    // The flow is moved into a parameter, so the coroutine owns it until it ends. A capture would
    // be destroyed together with the lambda object while the flow was still running.
    runtime::runDetached(
        [](AnonymisationPlatformPage* page,
           QCoro::Task<providers::FlowOutcome> flow) -> QCoro::Task<void> {
            const runtime::Epoch::Ticket wanted = page->lifetime_.ticket();
            const providers::FlowOutcome outcome = co_await wanted(std::move(flow));
            if (outcome.alert) {
                showAlert(page->context_, *outcome.alert);
            }
        }(this, std::move(flow)),
        what);
}

void AnonymisationPlatformPage::changeAutoRetry(bool on) {
    // By now the click has already changed the box. When the change is refused, the box is set
    // back to the provider's value, so the screen does not claim a setting that is not in force.
    if (platform_.isAnyRoutesActive()) {
        autoRetry_->setChecked(platform_.autoRetry());
        showAlertCannotChangeData(context_);
        return;
    }
    runFlow(platform_.setAutoRetry(on), "switching automatic retry");
}

void AnonymisationPlatformPage::changeKillSwitch(bool on) {
    if (platform_.isAnyRoutesActive()) {
        killSwitch_->setChecked(platform_.killSwitch());
        showAlertCannotChangeData(context_);
        return;
    }
    // The second condition, tested once no route is active: the kill switch cannot be changed
    // while automatic retry is off. The order decides the message, so with active routes the user
    // is told about those first.
    if (!platform_.autoRetry()) {
        killSwitch_->setChecked(platform_.killSwitch());
        showAlert(context_, context_.locale()
                                .translations()
                                .invisibleAccess()
                                .killSwitchRequiresAutoReconnectToBeEnabled());
        return;
    }
    runFlow(platform_.setKillSwitch(on), "switching the kill switch");
}

void AnonymisationPlatformPage::importRules() {
    // An empty path, from a cancelled dialog or an unset chooser, ends the action without a
    // message.
    const QString path = chooseFile_ ? chooseFile_(false) : QString();
    if (path.isEmpty()) {
        return;
    }
    runFlow(platform_.importRules(path), "importing rules");
}

void AnonymisationPlatformPage::exportRules() {
    QString path = chooseFile_ ? chooseFile_(true) : QString();
    if (path.isEmpty()) {
        return;
    }
    // A name typed without the ending gets it: "rules" becomes "rules.json". The comparison
    // ignores case, so "rules.JSON" stays as it is.
    if (!path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".json");
    }
    runFlow(platform_.exportRules(path), "exporting rules");
}

void AnonymisationPlatformPage::openEditor(std::optional<int> key) {
    // The provider's draft is prepared before the editor opens. An existing rule fills it in a
    // detached task, which the editor does not wait for; a new rule starts from a reset draft.
    if (key) {
        runtime::runDetached(platform_.showRouteDetails(*key), "filling the rule editor");
    } else {
        platform_.resetEditedRouteConstraint();
    }
    // The editor's callback may run after the page has been destroyed. The QPointer is null by
    // then, so the draft is reset only through a living page.
    QPointer<AnonymisationPlatformPage> page(this);
    PlatformRuleEditor::open(this, context_, key, [page] {
        if (page) {
            page->platform_.resetEditedRouteConstraint();
        }
    });
}

// Asks before deleting: the rule is removed only by the confirm button, and cancel just closes the
// question. The key is held, not the row, so the right rule is meant even if the table changes
// while the question is open.
void AnonymisationPlatformPage::openDeleteConfirmation(int key) {
    const auto texts = context_.locale().translations();
    const auto& platformTexts = texts.anonymisationPlatform();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 8, 24, 24);
    auto* question = platformLabel(platformTexts.areYouSureYouWantToDeleteThisRoute(), 14, body);
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    column->addWidget(question);
    // Both buttons are made without a handler, because their handlers need the overlay, which
    // exists only after the question has been opened.
    auto* confirm = new DVButton(
        {.label = texts.common().delete_(), .height = 44, .width = DVButton::kFullWidth}, body);
    auto* cancel = new DVButton({.label = texts.common().cancel(),
                                 .type = DVButtonType::secondary,
                                 .height = 44,
                                 .width = DVButton::kFullWidth},
                                body);
    column->addWidget(confirm);
    column->addWidget(cancel);
    const QString title = platformTexts.deleteConfirmation();
    auto* modal = new components::DVModal(title, body);
    modal->setObjectName(QStringLiteral("deleteConfirmation"));
    components::ModalOverlay* overlay = components::ModalOverlay::open(this, modal, title);
    if (!overlay) {
        return;
    }
    // The deletion is started first and goes on by itself, so the question closes without waiting
    // for it, and a refusal appears as an alert later. finish() comes last, so nothing captured
    // here is used once the overlay has closed.
    confirm->setOnPressed([this, overlay, key] {
        runFlow(platform_.deletePlatformRoute(key), "deleting a rule");
        overlay->finish();
    });
    cancel->setOnPressed([overlay] { overlay->finish(); });
    overlay->focusFirst();
}

// --- Questions for tests and benchmarks ---

std::optional<RuleRowView> AnonymisationPlatformPage::shownRow(int key) const {
    // The row is returned as a copy, so the caller can keep it and compare it after the model has
    // changed. An unknown key gives nothing.
    const RuleRowView* row = model_->rowOfKey(key);
    return row ? std::optional<RuleRowView>(*row) : std::nullopt;
}

// Defines a lookup that gives null both for a row without controls and for a control that has
// since been deleted. It uses find() and not operator[], because a lookup must not create an
// entry: redrawRows would take the row for one in view.
#define DREVIK_ROW_WIDGET(Type, name, field)                                \
    Type* AnonymisationPlatformPage::name(int key) const {                  \
        const auto found = rows_.find(key);                                 \
        return found != rows_.end() ? found->second.field.data() : nullptr; \
    }
// The second argument is the method's name and the third the field it reads; they can differ, as
// in deleteButton, which reads remove.
DREVIK_ROW_WIDGET(components::DVCheckbox, rowTick, tick)
DREVIK_ROW_WIDGET(components::DVButton, connectButton, connect)
DREVIK_ROW_WIDGET(components::DVCountdownButton, countdownButton, countdown)
DREVIK_ROW_WIDGET(components::DVButton, editButton, edit)
DREVIK_ROW_WIDGET(components::DVButton, deleteButton, remove)
DREVIK_ROW_WIDGET(components::DVIconButton, refreshButton, refresh)
DREVIK_ROW_WIDGET(components::DVFittedText, nameLabel, name)
DREVIK_ROW_WIDGET(components::DVFittedText, referenceLabel, reference)
DREVIK_ROW_WIDGET(components::DVFittedText, routeLabel, route)
#undef DREVIK_ROW_WIDGET

}  // namespace drevik::screens
