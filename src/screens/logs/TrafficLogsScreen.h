#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "providers/TrafficLogsController.h"
#include "screens/logs/LogTotals.h"

class QComboBox;
class QLabel;
class QStackedWidget;

namespace drevik::providers {
class AppContext;
}

namespace drevik::components {
class DVButton;
class DVIconButton;
}  // namespace drevik::components

namespace drevik::screens::logs {

class LogTableView;
class TrafficChart;
class TrafficTableModel;
struct StateView;

// The traffic log tab: the period, the totals, a chart of the traffic over the period and one
// row per run of a route. Starts loading when built.
class TrafficLogsScreen : public QWidget {
    Q_OBJECT
public:
    explicit TrafficLogsScreen(providers::AppContext& context, QWidget* parent = nullptr);
    ~TrafficLogsScreen() override;

    providers::TrafficLogsController& controller() { return controller_; }
    QComboBox* periodMenu() const { return periodMenu_; }
    QLabel* customTag() const { return customTag_; }
    LogTotals* totals() const { return totals_; }
    components::DVIconButton* refreshButton() const { return refresh_; }
    components::DVButton* retryButton() const { return retry_; }
    components::DVButton* exportButton() const { return export_; }
    LogTableView* table() const { return table_; }
    TrafficChart* chart() const { return chart_; }
    // The body shown now: the spinner, the error, the empty view or the table.
    QWidget* body() const;
    QString bodyTitle() const;

    // What choosing an entry of the period menu does (the custom range opens its dialog).
    void choosePeriod(exchange::TimePeriod period);
    // Opens the details of the row at this position.
    void openDetails(int row);
    // Writes the shown rows to `path`; the reason when it cannot.
    std::optional<QString> exportCsv(const QString& path) const;

private:
    void redraw();
    void askExportPath();

    providers::AppContext& context_;
    providers::TrafficLogsController controller_;
    QComboBox* periodMenu_;
    QLabel* customTag_;
    LogTotals* totals_;
    components::DVIconButton* refresh_;
    components::DVButton* export_;
    components::DVButton* retry_;
    TrafficChart* chart_;
    QStackedWidget* stack_;
    QWidget* loadingView_;
    std::unique_ptr<StateView> errorView_;
    std::unique_ptr<StateView> emptyView_;
    LogTableView* table_;
    TrafficTableModel* model_;
};

}  // namespace drevik::screens::logs
