/*
 * Shows the action log as a sortable, filterable table with totals, CSV export and a choice of log
 * directory. User input goes to controller_, whose changed signal leads to redraw(), and redraw()
 * brings the toolbar, the totals and the visible page up to date. A stack holds four pages, for
 * loading, error, empty and table, of which one is current. Loading and directory changes run as
 * detached coroutines. The table and the export share one model, which reads from the same
 * controller.
 */
#include "screens/logs/ActionLogsScreen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVIcon.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitStyleSheets.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "runtime/Detached.h"
#include "screens/common/Alerts.h"
#include "screens/logs/ActionTableModel.h"
#include "screens/logs/LogDetailsDialog.h"
#include "screens/logs/LogFormat.h"
#include "screens/logs/LogParts.h"
#include "screens/logs/LogPathDialog.h"
#include "screens/logs/LogTable.h"
#include "screens/logs/LogTotals.h"

namespace drevik::screens::logs {

namespace {
using components::colours::disabledGrey;
using components::colours::navy;
using exchange::ActionSortColumn;
constexpr int kActionRowHeight = 56;

// Serves both the sort menu and the sort tag, so the two name a column alike. A value outside the
// enumeration gives an empty string.
QString sortLabel(const i18n::Translations& texts, ActionSortColumn column) {
    const auto audit = texts.auditLog();
    switch (column) {
        case ActionSortColumn::timestamp:
            return audit.timestamp();
        case ActionSortColumn::action:
            return audit.action();
        case ActionSortColumn::route:
            return audit.route();
        case ActionSortColumn::mode:
            return audit.mode();
        case ActionSortColumn::user:
            return audit.user();
    }
    return {};
}
}  // namespace

// Builds the widgets, connects them and only then starts loading. redraw() touches nearly every
// member, so all of them must be set before its first call.
ActionLogsScreen::ActionLogsScreen(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), controller_(context) {
    const auto texts = context_.locale().translations();
    const auto audit = texts.auditLog();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new LogToolBar(this);
    bar->row()->addWidget(iconLabel(glyph::folder, 18, navy));
    path_ = new QLabel(bar);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(11);
    path_->setFont(mono);
    path_->setStyleSheet(components::styles::textColour(components::colours::disabledGrey));
    // Must agree with the width redraw() uses to shorten the path.
    path_->setMaximumWidth(300);
    bar->row()->addWidget(path_);
    pencil_ = new components::DVIconButton(components::DVIcon(glyph::edit, 16),
                                           audit.changeLogPath(), bar);
    pencil_->setToolTip(audit.changeLogPath());
    bar->row()->addWidget(pencil_);
    bar->row()->addWidget(verticalSeparator(bar));
    sortTag_ = new QLabel(bar);
    sortTag_->setTextFormat(Qt::RichText);
    sortTag_->setFont(components::KitFonts::text(12));
    bar->row()->addWidget(sortTag_);
    // The headers sort with the mouse; this menu does the same from the keyboard.
    sortMenu_ = new QToolButton(bar);
    sortMenu_->setIcon(components::DVIcon(glyph::unfoldMore, 16).toIcon());
    sortMenu_->setAutoRaise(true);
    // The button has no action of its own, so a press opens the menu directly.
    sortMenu_->setPopupMode(QToolButton::InstantPopup);
    sortMenu_->setAccessibleName(audit.sortedBy());
    sortMenu_->setToolTip(audit.sortedBy());
    auto* menu = new QMenu(sortMenu_);
    for (ActionSortColumn sortColumn :
         {ActionSortColumn::timestamp, ActionSortColumn::action, ActionSortColumn::route,
          ActionSortColumn::mode, ActionSortColumn::user}) {
        menu->addAction(sortLabel(texts, sortColumn), this,
                        [this, sortColumn] { controller_.clickSort(sortColumn); });
    }
    sortMenu_->setMenu(menu);
    bar->row()->addWidget(sortMenu_);
    sortReset_ = new components::DVIconButton(
        components::DVIcon(components::MaterialIcon::close, 14), audit.resetSort(), bar);
    sortReset_->setToolTip(audit.resetSort());
    bar->row()->addWidget(sortReset_);
    bar->row()->addStretch();
    totals_ = new LogTotals(bar);
    bar->trailing()->addWidget(totals_);
    bar->trailing()->addWidget(verticalSeparator(bar));
    export_ = new components::DVButton({.label = audit.exportCsv(),
                                        .type = components::DVButtonType::secondary,
                                        .height = 30,
                                        .icon = glyph::download,
                                        .textStyle = {.pixelSize = 12, .weight = QFont::DemiBold}},
                                       bar);
    bar->trailing()->addWidget(export_);
    refresh_ =
        new components::DVIconButton(components::DVIcon(glyph::refresh, 20), audit.refresh(), bar);
    refresh_->setToolTip(audit.refresh());
    bar->trailing()->addWidget(refresh_);
    column->addWidget(bar);

    filter_ = new QLineEdit(this);
    filter_->setPlaceholderText(audit.filterEntries());
    filter_->setAccessibleName(audit.filterEntries());
    filter_->setFont(components::KitFonts::text(13));
    filter_->setStyleSheet(components::styles::filterField());
    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(12, 0, 0, 0);
    filterRow->setSpacing(0);
    filterRow->addWidget(iconLabel(components::MaterialIcon::search, 18, disabledGrey));
    filterRow->addWidget(filter_, 1);
    column->addLayout(filterRow);

    stack_ = new QStackedWidget(this);
    loadingView_ = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loadingView_);
    loadingColumn->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(new components::DVLoadingIcon(32), 0, Qt::AlignHCenter);
    stack_->addWidget(loadingView_);
    retry_ = new components::DVButton({.label = audit.retry(), .width = 120});
    errorView_ = std::make_unique<StateView>(
        makeStateView(components::MaterialIcon::error, components::colours::errorRed, retry_));
    errorView_->title->setText(audit.errorLoadingLogs());
    errorView_->note->setText(audit.theAuditLogFileAppearsToBeCorruptedPleaseCheck());
    // The note holds fixed advice, while detail is left for the controller's error text, which
    // redraw() fills in.
    errorView_->note->show();
    stack_->addWidget(errorView_->widget);
    emptyView_ = std::make_unique<StateView>(makeStateView(glyph::inbox, disabledGrey, nullptr));
    emptyView_->title->setText(audit.noLogsFound());
    // The empty page has nothing more to say than its title.
    emptyView_->detail->hide();
    stack_->addWidget(emptyView_->widget);

    table_ = new LogTableView(kActionRowHeight);
    // The model takes the controller as its source and the table as its parent, so it lives as
    // long as the table.
    model_ = new ActionTableModel(context_, controller_, table_);
    table_->setModel(model_);
    table_->setAccessibleName(audit.actionsLogs());
    // One width per model column, in column order. The loop runs to ActionTableModel::count, so a
    // column added to the model needs an entry here too, or the loop reads past the array.
    const int widths[] = {160, 140, 200, 90, 130, 120, 160, 170, 80};
    for (int i = 0; i < ActionTableModel::count; ++i) {
        table_->setColumnWidth(i, widths[i]);
    }
    // The last column grows to fill the view, so its 80 is only a starting width. The nine widths
    // add up to 1250, and a wider view gives the rest to that column.
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionsClickable(true);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Sections with no sort column give an empty optional, and clicking them does nothing.
        if (const auto sorts = ActionTableModel::sortColumnOf(section)) {
            controller_.clickSort(*sorts);
        }
    });
    // The row number is a position in the controller's shown entries, which is how openDetails()
    // reads it.
    table_->setOnButton([this](int row) { openDetails(row); });
    stack_->addWidget(table_);
    column->addWidget(stack_, 1);

    // The filter is applied on each keystroke, with no separate confirmation.
    connect(filter_, &QLineEdit::textChanged, this,
            [this](const QString& text) { controller_.setFilter(text); });
    connect(pencil_, &QAbstractButton::clicked, this, &ActionLogsScreen::openLogPathDialog);
    connect(sortReset_, &QAbstractButton::clicked, this, [this] { controller_.resetSort(); });
    connect(refresh_, &QAbstractButton::clicked, this,
            [this] { runtime::runDetached(controller_.load(), "action log"); });
    retry_->setOnPressed([this] { runtime::runDetached(controller_.load(), "action log"); });
    export_->setOnPressed([this] { askExportPath(); });
    // Connected before the first load starts, so no change the load brings is missed.
    connect(&controller_, &providers::ActionLogsController::changed, this,
            &ActionLogsScreen::redraw);
    redraw();
    // The entries and the directory are loaded by separate tasks, so a slow or failed one does not
    // hold up the other.
    runtime::runDetached(controller_.load(), "action log");
    runtime::runDetached(controller_.loadPath(), "action log directory");
}

// Defined here, where StateView is a complete type, as the unique_ptr members need in order to
// delete it.
ActionLogsScreen::~ActionLogsScreen() = default;

QWidget* ActionLogsScreen::body() const {
    return stack_->currentWidget();
}

// Only the error and empty pages have a title; the loading page and the table give an empty
// string.
QString ActionLogsScreen::bodyTitle() const {
    if (body() == errorView_->widget) {
        return errorView_->title->text();
    }
    if (body() == emptyView_->widget) {
        return emptyView_->title->text();
    }
    return {};
}

// Returns the error page's detail, which is the controller's error text, and not its fixed note.
QString ActionLogsScreen::bodyNote() const {
    return body() == errorView_->widget ? errorView_->detail->text() : QString();
}

void ActionLogsScreen::openDetails(int position) {
    // The size is cast to int so that the comparison with position is signed. The check also
    // covers a row that has gone since the click, for example after a filter change.
    if (position < 0 || position >= static_cast<int>(controller_.shown().size())) {
        return;
    }
    // position counts the entries as filtered and sorted for display, so it has to go through
    // shownEntry() and not index entries() directly.
    showLogDetails(this, controller_.shownEntry(position), context_.locale().translations());
}

void ActionLogsScreen::openLogPathDialog() {
    // The dialog answers later, when this screen may already be gone, so the callback holds a
    // QPointer instead of this.
    QPointer<ActionLogsScreen> self(this);
    LogPathDialog::open(
        this, controller_.logPath(), context_.locale().translations(),
        [self](std::optional<QString> path) {
            // An empty optional means no path was chosen, and the directory stays as it is.
            if (!self || !path) {
                return;
            }
            // Screen and path are passed as parameters so that they live in the coroutine's frame.
            // The lambda object itself does not last beyond this statement.
            runtime::runDetached(
                [](QPointer<ActionLogsScreen> screen, QString wanted) -> QCoro::Task<void> {
                    const providers::LogPathOutcome outcome =
                        co_await screen->controller_.changeLogPath(wanted);
                    // The screen can be destroyed while the change is awaited, so it is tested
                    // again before its context is used.
                    if (!screen) {
                        co_return;
                    }
                    const auto audit = screen->context_.locale().translations().auditLog();
                    // Only an updated or refused outcome is announced; any other kind ends without
                    // an alert.
                    if (outcome.kind == providers::LogPathOutcome::Kind::updated) {
                        showAlert(screen->context_,
                                  audit.logPathUpdatedTo() + QStringLiteral(": ") + outcome.text);
                    } else if (outcome.kind == providers::LogPathOutcome::Kind::refused) {
                        showAlert(screen->context_,
                                  audit.failedToUpdate() + QStringLiteral(": ") + outcome.text);
                    }
                }(self, *path),
                "action log directory");
        });
}

// Writes from the table's model, so the file follows what the table presents and not the
// controller's raw entries.
std::optional<QString> ActionLogsScreen::exportCsv(const QString& path) const {
    return writeTableCsv(path, *model_);
}

void ActionLogsScreen::askExportPath() {
    saveCsvAs(this, context_, QStringLiteral("action-log.csv"),
              [this](const QString& path) { return exportCsv(path); });
}

// Derives the display from the controller's state alone and keeps none of its own, so it can be
// called at any time and in any number.
void ActionLogsScreen::redraw() {
    const auto texts = context_.locale().translations();
    const auto audit = texts.auditLog();
    const QString path = controller_.logPath();
    // The label shows at most 300 pixels of the path, cut at the right end. The tooltip and the
    // accessible name keep the full path, so nothing is lost by shortening.
    path_->setText(path.isEmpty() ? audit.noDirectory()
                                  : path_->fontMetrics().elidedText(path, Qt::ElideRight, 300));
    path_->setToolTip(path);
    path_->setAccessibleName(path.isEmpty() ? audit.noDirectory() : path);
    const QString arrow =
        controller_.ascending() ? QStringLiteral("\u2191") : QStringLiteral("\u2193");
    sortTag_->setText(
        QStringLiteral("%1 <b>%2</b> %3")
            .arg(audit.sortedBy(), sortLabel(texts, controller_.sortColumn()), arrow));
    // The arrow and bold tags mean little to a screen reader, so the direction is spelled out here
    // as a word.
    sortTag_->setAccessibleName(QStringLiteral("%1 %2 %3")
                                    .arg(audit.sortedBy(),
                                         sortLabel(texts, controller_.sortColumn()),
                                         controller_.ascending() ? QStringLiteral("ascending")
                                                                 : QStringLiteral("descending")));
    // Depends on entries(), while the total below counts shown(). A filter that matches nothing
    // therefore leaves the figures visible with a total of 0.
    const bool showsTotals = !controller_.loading() && !controller_.entries().empty();
    totals_->setVisible(showsTotals);
    export_->setVisible(showsTotals);
    if (showsTotals) {
        totals_->setFigures(
            {{audit.total(), QString::number(controller_.shown().size()), {}},
             {audit.errors(), QString::number(controller_.errorCount()), kErrorCountRed},
             {audit.warnings(), QString::number(controller_.warningCount()), kWarningCountOrange}});
    }
    // The order is a precedence: loading hides an earlier error, and an error hides an empty list.
    // The empty page is for a log without entries; if only the filter leaves no rows, the table
    // stays current.
    if (controller_.loading()) {
        stack_->setCurrentWidget(loadingView_);
    } else if (controller_.errorText()) {
        errorView_->detail->setText(*controller_.errorText());
        stack_->setCurrentWidget(errorView_->widget);
    } else if (controller_.entries().empty()) {
        stack_->setCurrentWidget(emptyView_->widget);
    } else {
        stack_->setCurrentWidget(table_);
    }
    // Refreshed whichever page is current, so the table is already up to date when it is next
    // shown.
    model_->refresh();
    // The header paints in a viewport of its own, so it gets a separate repaint request.
    table_->horizontalHeader()->viewport()->update();
}

}  // namespace drevik::screens::logs
