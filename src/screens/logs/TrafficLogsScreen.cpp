/*
 * Shows the traffic log for a chosen period: a tool bar with the period, totals and actions, a
 * chart, and below it a stack holding a loading, error, empty or table view. User actions go to
 * the controller, whose work runs detached; its changed signal leads to redraw(), which sets the
 * widgets from the controller's state. Details and export work on the rows already loaded. The
 * widgets hold no state of their own that decides what is shown, so a new state belongs in the
 * controller and in redraw().
 */
#include "screens/logs/TrafficLogsScreen.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitStyleSheets.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppTimings.h"
#include "runtime/Detached.h"
#include "screens/logs/CustomDateRangeDialog.h"
#include "screens/logs/LogFormat.h"
#include "screens/logs/LogParts.h"
#include "screens/logs/LogTable.h"
#include "screens/logs/LogTotals.h"
#include "screens/logs/TrafficChart.h"
#include "screens/logs/TrafficTable.h"

namespace drevik::screens::logs {

namespace {
using components::colours::disabledGrey;
using components::colours::navy;
using exchange::TimePeriod;
constexpr int kTrafficRowHeight = 64;

// Builds the popup for one route entry. The labels receive finished texts, so `row` is needed only
// during this call and the popup stays valid when a later load replaces the controller's rows.
void showTrafficDetails(QWidget* view, const exchange::GroupedRouteEntry& row,
                        const i18n::Translations& texts) {
    const auto audit = texts.auditLog();
    auto* body = new QWidget;
    body->setMinimumWidth(560);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 0, 24, 20);
    column->setSpacing(6);
    // The fixed name width lines the values up in a column, and the values can be selected with
    // the mouse for copying. `mono` is for identifiers and addresses.
    auto addRow = [&](const QString& label, const QString& value, bool mono = false) {
        auto* line = new QHBoxLayout;
        auto* name = textLabel(label + ':', 13, navy, true);
        name->setFixedWidth(130);
        auto* shown = textLabel(value, 13, navy);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (mono) {
            QFont font(QStringLiteral("monospace"));
            font.setStyleHint(QFont::Monospace);
            shown->setFont(font);
        }
        line->addWidget(name);
        line->addWidget(shown, 1);
        column->addLayout(line);
    };
    auto separator = [&] {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(components::styles::textColour(components::colours::lineGrey));
        column->addWidget(line);
    };
    addRow(audit.routeUuid(), QString::fromStdString(row.routeUuid), true);
    addRow(audit.routeId(), QString::number(row.routeId));
    addRow(audit.publicIp(), QString::fromStdString(row.holonode), true);
    addRow(audit.startTime(), formatTime(row.start));
    addRow(audit.endTime(), formatTime(row.end));
    addRow(audit.duration(), formatDuration(row.durationMs()));
    separator();
    addRow(audit.download(), formatBytes(row.download));
    addRow(audit.upload(), formatBytes(row.upload));
    addRow(audit.total(), formatBytes(row.total()));
    separator();
    column->addWidget(textLabel(audit.servicesVisited() + ':', 13, navy, true));
    // With no services the loop below adds nothing, so this line keeps the heading from standing
    // over a blank space.
    if (row.services.empty()) {
        column->addWidget(textLabel(audit.noServicesVisited(), 13, disabledGrey));
    }
    for (const auto& [service, count] : row.services) {
        auto* line = new QHBoxLayout;
        line->addWidget(iconLabel(glyph::dot, 8, disabledGrey));
        auto* name = textLabel(QString::fromStdString(service), 13, navy);
        QFont font(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        name->setFont(font);
        line->addWidget(name, 1);
        auto* visits = textLabel(QStringLiteral("%1 %2").arg(count).arg(audit.visits()), 11, navy);
        visits->setStyleSheet(components::styles::chip(components::colours::chipBlue, 8));
        line->addWidget(visits);
        column->addLayout(line);
    }
    auto* close = new components::DVButton({.label = audit.close(), .width = 110}, body);
    column->addSpacing(8);
    column->addWidget(close, 0, Qt::AlignRight);
    const QString title = audit.routeRouteDetails(row.routeId);
    auto* modal = new components::DVModal(title, body);
    modal->setObjectName(QStringLiteral("trafficDetails"));
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, modal, title);
    // The close button can be wired only now, as its action needs the overlay. If none was opened,
    // there is nothing to close or to focus.
    if (overlay) {
        close->setOnPressed([overlay] { overlay->finish(); });
        overlay->focusFirst();
    }
}
}  // namespace

// Builds all widgets first, then connects them, then draws the controller's present state, and
// starts the first load last. redraw() touches the menu, tag, totals, stack, model and chart, so
// each must exist before the first call.
TrafficLogsScreen::TrafficLogsScreen(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), controller_(context) {
    const auto texts = context_.locale().translations();
    const auto audit = texts.auditLog();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new LogToolBar(this);
    bar->row()->addWidget(iconLabel(glyph::timeline, 20, navy));
    periodMenu_ = new QComboBox(bar);
    // Each entry carries its period as item data. Both the choice and redraw() go by that value,
    // so the entries may be reordered freely.
    for (TimePeriod period : exchange::kTimePeriods) {
        periodMenu_->addItem(periodText(texts, period), static_cast<int>(period));
    }
    periodMenu_->setAccessibleName(audit.timeRange());
    bar->row()->addWidget(periodMenu_);
    customTag_ = textLabel({}, 12, navy, false, bar);
    customTag_->setStyleSheet(components::styles::chip(components::colours::chipBlue, 10));
    bar->row()->addWidget(customTag_);
    bar->row()->addStretch();
    totals_ = new LogTotals(bar);
    // The first call to trailing() also makes the right-hand part of the bar visible.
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

    chart_ = new TrafficChart(context_.locale(), this);
    column->addWidget(chart_);

    stack_ = new QStackedWidget(this);
    // Created without a parent; the stack takes ownership when the view is added, as it does for
    // the other views.
    loadingView_ = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loadingView_);
    loadingColumn->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(new components::DVLoadingIcon(32), 0, Qt::AlignHCenter);
    auto* loadingText = textLabel(audit.loadingTrafficLogs(), 14, navy);
    loadingText->setObjectName(QStringLiteral("stateTitle"));
    loadingColumn->addWidget(loadingText, 0, Qt::AlignHCenter);
    stack_->addWidget(loadingView_);

    retry_ = new components::DVButton({.label = audit.retry(), .width = 120});
    // The unique_ptr owns only the struct of pointers. The widgets belong to the stack, and the
    // retry button to the error view's column.
    errorView_ = std::make_unique<StateView>(
        makeStateView(components::MaterialIcon::error, components::colours::errorRed, retry_));
    errorView_->title->setText(audit.errorLoadingTrafficLogs());
    stack_->addWidget(errorView_->widget);
    emptyView_ = std::make_unique<StateView>(makeStateView(glyph::inbox, disabledGrey, nullptr));
    emptyView_->title->setText(audit.noTrafficLogsFound());
    emptyView_->detail->setText(audit.noTrafficData());
    stack_->addWidget(emptyView_->widget);

    table_ = new LogTableView(kTrafficRowHeight);
    model_ = new TrafficTableModel(context_.locale(), table_);
    table_->setModel(model_);
    table_->setAccessibleName(audit.trafficLogs());
    // One width per column, in the model's order. The loop runs to TrafficTableModel::count, so a
    // new column needs an entry here too. The last column is stretched to fill the table, so its
    // width is not fixed by this list.
    const int widths[] = {90, 130, 170, 90, 120, 120, 120, 220, 80};
    for (int i = 0; i < TrafficTableModel::count; ++i) {
        table_->setColumnWidth(i, widths[i]);
    }
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setOnButton([this](int row) { openDetails(row); });
    stack_->addWidget(table_);
    column->addWidget(stack_, 1);

    // activated comes only from the user, so setCurrentIndex() in redraw() does not start another
    // load. It also fires when the same entry is picked again, which lets the user reopen the
    // custom range dialog.
    connect(periodMenu_, &QComboBox::activated, this, [this](int index) {
        choosePeriod(static_cast<TimePeriod>(periodMenu_->itemData(index).toInt()));
    });
    refresh_->connect(refresh_, &QAbstractButton::clicked, this,
                      [this] { runtime::runDetached(controller_.load(), "traffic log"); });
    retry_->setOnPressed([this] { runtime::runDetached(controller_.load(), "traffic log"); });
    export_->setOnPressed([this] { askExportPath(); });
    connect(&controller_, &providers::TrafficLogsController::changed, this,
            &TrafficLogsScreen::redraw);
    // Draws once before loading, so the widgets do not wait for the first changed signal; that
    // signal is already connected when the load starts.
    redraw();
    runtime::runDetached(controller_.load(), "traffic log");
}

// Defined here, where StateView is a complete type, as the unique_ptr members need in order to
// delete it.
TrafficLogsScreen::~TrafficLogsScreen() = default;

QWidget* TrafficLogsScreen::body() const {
    return stack_->currentWidget();
}

// Finds out which view is current by comparing widgets and returns the heading it shows. The table
// has no such heading, so it gives an empty string.
QString TrafficLogsScreen::bodyTitle() const {
    if (body() == loadingView_) {
        return loadingView_->findChild<QLabel*>(QStringLiteral("stateTitle"))->text();
    }
    if (body() == errorView_->widget) {
        return errorView_->title->text();
    }
    if (body() == emptyView_->widget) {
        return emptyView_->title->text();
    }
    return {};
}

// A preset period is loaded at once. The custom one first needs its two dates, so the dialog opens
// with the controller's current range and the load waits for its answer.
void TrafficLogsScreen::choosePeriod(TimePeriod period) {
    if (period != TimePeriod::custom) {
        runtime::runDetached(controller_.choosePeriod(period), "traffic log");
        return;
    }
    // The answer arrives later, when the screen may already be gone; the guarded pointer then
    // reads as null and the answer is dropped.
    QPointer<TrafficLogsScreen> self(this);
    CustomDateRangeDialog::open(
        this, controller_.customStart(), controller_.customEnd(),
        [self](std::optional<CustomDateRangeDialog::Range> range) {
            if (!self) {
                return;
            }
            // Cancelling starts no load here. The controller is told because its period, not the
            // user's last pick in the menu, decides which entry redraw() selects.
            if (!range) {
                self->controller_.cancelCustomRange();
                return;
            }
            runtime::runDetached(self->controller_.chooseCustomRange(range->first, range->second),
                                 "traffic log");
        },
        context_.timings().now());
}

void TrafficLogsScreen::openDetails(int row) {
    // The table has no sorting proxy and its model is given the controller's rows, so a table row
    // is also an index into them. The check covers a row number that no longer fits after the rows
    // changed.
    if (row < 0 || row >= static_cast<int>(controller_.rows().size())) {
        return;
    }
    showTrafficDetails(this, controller_.rows()[static_cast<std::size_t>(row)],
                       context_.locale().translations());
}

// Exports the rows the model holds. Answers nothing on success and the reason on failure, the form
// saveCsvAs() expects from its callback.
std::optional<QString> TrafficLogsScreen::exportCsv(const QString& path) const {
    return writeTableCsv(path, *model_);
}

void TrafficLogsScreen::askExportPath() {
    // The callback is called, if at all, before saveCsvAs() returns, so capturing `this` does not
    // outlast the call.
    saveCsvAs(this, context_, QStringLiteral("traffic-log.csv"),
              [this](const QString& path) { return exportCsv(path); });
}

// Can be called at any time and as often as needed: it reads everything from the controller and
// starts no load itself.
void TrafficLogsScreen::redraw() {
    const auto texts = context_.locale().translations();
    const auto audit = texts.auditLog();
    const int periodIndex = periodMenu_->findData(static_cast<int>(controller_.period()));
    periodMenu_->setCurrentIndex(periodIndex);
    // Both dates are dereferenced below, so the tag is shown only when both are set, not merely
    // when the period is custom.
    const bool customShown = controller_.period() == TimePeriod::custom &&
                             controller_.customStart() && controller_.customEnd();
    customTag_->setVisible(customShown);
    if (customShown) {
        customTag_->setText(controller_.customStart()->toString(QStringLiteral("MMM dd")) +
                            QStringLiteral(" - ") +
                            controller_.customEnd()->toString(QStringLiteral("MMM dd, yyyy")));
    }
    // While a load is running, a log from before may still be present; totals and export are
    // hidden then so they are not taken for the new period's.
    const bool hasLog = !controller_.loading() && controller_.log().has_value();
    totals_->setVisible(hasLog);
    export_->setVisible(hasLog);
    if (hasLog) {
        totals_->setFigures(
            {{audit.totalRoutes(), QString::number(controller_.rows().size()), {}},
             {audit.download(), formatBytes(controller_.totalDownload()), kDownBlue},
             {audit.upload(), formatBytes(controller_.totalUpload()), kUpGreen}});
    }
    // The order of the tests is the priority. Loading comes first, so a retry shows the loading
    // view even if the last error text is still set, and an error wins over an empty log.
    if (controller_.loading()) {
        stack_->setCurrentWidget(loadingView_);
    } else if (controller_.errorText()) {
        errorView_->detail->setText(*controller_.errorText());
        stack_->setCurrentWidget(errorView_->widget);
    } else if (!controller_.log() || controller_.log()->routeEntries.empty()) {
        stack_->setCurrentWidget(emptyView_->widget);
    } else {
        stack_->setCurrentWidget(table_);
    }
    // During a load the model and chart keep what they had; they are refreshed together once it
    // ends, whether it brought a log or an error.
    if (!controller_.loading()) {
        model_->setRows(&controller_.rows());
        // Hidden without a log or after an error. setData() still runs, so the hidden chart does
        // not hold on to the bars of an earlier period.
        chart_->setVisible(controller_.log().has_value() && !controller_.errorText());
        chart_->setData(controller_.buckets(), exchange::bucketLength(controller_.range()),
                        controller_.totalDownload(), controller_.totalUpload());
    }
}

}  // namespace drevik::screens::logs
