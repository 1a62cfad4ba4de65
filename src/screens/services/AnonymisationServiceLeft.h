#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>
#include <string>
#include <vector>

#include "providers/FlowOutcome.h"

class QLabel;
class QStackedWidget;

namespace drevik::components {
class DVTableCell;
class DVButton;
class DVCheckbox;
class DVDataTable;
class DVLoadingIcon;
}  // namespace drevik::components
namespace drevik::providers {
class AppContext;
class AnonymisationServiceProvider;
}  // namespace drevik::providers

namespace drevik::screens {

class AnonymisationServiceModel;
class ScreenLinks;

// The content of the anonymisation-services page: the expired-session view, the error, the
// spinner while loading, or the title, the top row (multi-route button, active count, the two
// switches) and the services table with each service's route state, settings and actions. The
// rows follow the service model: a row it reports changed is made again alone; the table is
// filled again only when services come or go.
class AnonymisationServiceLeft : public QWidget {
    Q_OBJECT
public:
    // Columns of the services table.
    enum Column {
        tick,
        status,
        routeId,
        tenant,
        serviceInfo,
        source,
        sourceFilters,
        tunnelRoute,
        privacyRoute,
        actions,
        startOnBoot,
        columnCount
    };

    AnonymisationServiceLeft(providers::AppContext& context, const ScreenLinks& links,
                             QWidget* parent = nullptr);

    void setErrorText(const QString& text);
    QString errorText() const { return error_; }

    bool showsSessionView() const;
    bool showsSpinner() const;
    bool showsError() const;
    components::DVDataTable* table() const { return table_; }
    QLabel* noServicesText() const { return noServices_; }
    components::DVButton* multirouteButton() const { return multiroute_; }
    QLabel* activeCount() const { return activeCount_; }
    components::DVCheckbox* autoRetryBox() const { return autoRetry_; }
    components::DVCheckbox* killSwitchBox() const { return killSwitch_; }
    components::DVCheckbox* headerTickBox() const { return headerTick_; }
    // The row of the service with that id; -1 when it is not listed.
    int rowOf(const std::string& serviceId) const;
    // A control in a service's row, by its object name ("connect", "edit", "open", "restart",
    // "tick").
    QWidget* control(const std::string& serviceId, const QString& name) const;

    void refresh();

private:
    QWidget* buildSessionView();
    QWidget* buildMain();
    void fillTable();
    void fillNoServices();
    // The table as the model now holds it: filled, or the no-services view.
    void fill();
    QList<components::DVTableCell> rowCells(const std::string& key);
    QWidget* statusCell(const std::string& key);
    QWidget* infoCell(const std::string& key);
    QWidget* actionsCell(const std::string& key);
    QWidget* tickCell(const std::string& key);
    void pressConnect(const std::string& key);
    void pressEdit(const std::string& key);
    void pressOpen(const std::string& key);
    void pressRestart(const std::string& key);
    void pressMultiroute();
    void onSwitch(bool autoRetry, bool wanted);
    void runFlow(QCoro::Task<providers::FlowOutcome> flow, const char* what);
    providers::AnonymisationServiceProvider& provider() const;

    providers::AppContext& context_;
    const ScreenLinks& links_;
    QString error_;
    QStackedWidget* pages_;
    QWidget* session_;
    QLabel* errorLabel_;
    QWidget* spinnerPage_;
    QWidget* main_;
    components::DVButton* multiroute_;
    QLabel* activeCount_;
    components::DVCheckbox* autoRetry_;
    components::DVCheckbox* killSwitch_;
    QLabel* autoRetryLabel_;
    QLabel* killSwitchLabel_;
    QLabel* noServices_;
    components::DVDataTable* emptyTable_;
    components::DVDataTable* table_;
    components::DVCheckbox* headerTick_ = nullptr;
    bool allTicked_ = false;
    std::vector<std::string> rowKeys_;
    AnonymisationServiceModel* model_;
    bool filled_ = false;
};

}  // namespace drevik::screens
