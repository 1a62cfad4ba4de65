/*
 * Declares a widget that keeps its log controller as a plain member and hands out its inner
 * widgets through accessors. ActionTableModel reads the controller's shown entries and sort order
 * through a const reference, so the controller has to stay alive while the table is being drawn.
 * AuditLogDialog builds this screen as the first of its two pages.
 */
#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "providers/ActionLogsController.h"
#include "screens/logs/LogTotals.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace drevik::providers {
class AppContext;
}

namespace drevik::components {
class DVButton;
class DVIconButton;
}  // namespace drevik::components

namespace drevik::screens::logs {

class ActionTableModel;
class LogTableView;
struct StateView;

// The action log tab: the log's directory and its pencil, the sort tag, the totals, a filter
// and the sortable table. Starts loading the entries and the directory when built.
class ActionLogsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ActionLogsScreen(providers::AppContext& context, QWidget* parent = nullptr);
    // Must be defined where StateView is complete: unique_ptr needs the whole struct to delete
    // errorView_ and emptyView_, and this header only forward-declares it.
    ~ActionLogsScreen() override;

    providers::ActionLogsController& controller() { return controller_; }
    QLabel* pathLabel() const { return path_; }
    components::DVIconButton* pencil() const { return pencil_; }
    QLabel* sortTag() const { return sortTag_; }
    QToolButton* sortMenu() const { return sortMenu_; }
    components::DVIconButton* sortReset() const { return sortReset_; }
    LogTotals* totals() const { return totals_; }
    QLineEdit* filterField() const { return filter_; }
    components::DVButton* retryButton() const { return retry_; }
    components::DVIconButton* refreshButton() const { return refresh_; }
    LogTableView* table() const { return table_; }
    ActionTableModel* model() const { return model_; }
    QWidget* body() const;
    QString bodyTitle() const;
    QString bodyNote() const;

    void openDetails(int position);
    void openLogPathDialog();
    std::optional<QString> exportCsv(const QString& path) const;

private:
    void redraw();
    void askExportPath();

    providers::AppContext& context_;
    // Destroyed before the QWidget base deletes the child widgets, so a child's destructor must
    // not reach back into it.
    providers::ActionLogsController controller_;
    // The raw pointers have no initial value, so the constructor must set each one before an
    // accessor hands it out.
    QLabel* path_;
    components::DVIconButton* pencil_;
    QLabel* sortTag_;
    QToolButton* sortMenu_;
    components::DVIconButton* sortReset_;
    LogTotals* totals_;
    components::DVIconButton* refresh_;
    components::DVButton* export_;
    components::DVButton* retry_;
    QLineEdit* filter_;
    QStackedWidget* stack_;
    QWidget* loadingView_;
    std::unique_ptr<StateView> errorView_;
    std::unique_ptr<StateView> emptyView_;
    LogTableView* table_;
    ActionTableModel* model_;
};

}  // namespace drevik::screens::logs
