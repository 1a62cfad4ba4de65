#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QCoro/QCoroTask>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "components/kit/DVCheckbox.h"
#include "components/kit/DVTableCell.h"
#include "providers/FlowOutcome.h"
#include "runtime/Epoch.h"
#include "screens/platform/RuleRowView.h"

class QLabel;
class QScrollArea;

namespace drevik::providers {
class AppContext;
class AnonymisationPlatformProvider;
struct ModeEntry;
}  // namespace drevik::providers
namespace drevik::components {
class DVButton;
class DVCheckbox;
class DVCountdownButton;
class DVDataTable;
class DVFittedText;
class DVIconButton;
class DVStatusIndicator;
}  // namespace drevik::components

namespace drevik::screens {

class PageLife;

class AnonymisationRuleModel;

// The page of the anonymisation-platform mode: the table of rules with each rule's route, the
// buttons that act on one rule or on the ticked ones, the mode's two switches, creating, importing
// and exporting rules. The rows are drawn from the rule model: a row the model reports changed is
// redrawn alone; the table is refilled only when rules come or go or a plain value changes.
class AnonymisationPlatformPage : public QWidget {
    Q_OBJECT
public:
    // Asks where to read (save false) or write (save true) the rules; empty: the user declined.
    using FileChooser = std::function<QString(bool save)>;

    // `mode` is the registry's entry the page is built for.
    AnonymisationPlatformPage(providers::AppContext& context, const providers::ModeEntry& mode,
                              QWidget* parent = nullptr);
    ~AnonymisationPlatformPage() override;

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // What shows: the expired-session view, the error text, or the rules.
    bool showsSessionView() const;
    bool showsEmptyView() const;
    QString errorText() const { return error_; }
    components::DVDataTable* table() const { return table_; }
    components::DVDataTable* emptyTable() const { return emptyTable_; }
    components::DVButton* multiRouteButton() const { return multi_; }
    QLabel* activeRoutesLabel() const { return activeRoutes_; }
    components::DVCheckbox* autoRetryBox() const { return autoRetry_; }
    components::DVCheckbox* killSwitchBox() const { return killSwitch_; }
    components::DVCheckbox* headerTick() const { return headerTick_.data(); }
    components::DVButton* createButton() const { return create_; }
    components::DVButton* importButton() const { return import_; }
    components::DVButton* exportButton() const { return export_; }
    components::DVButton* loginButton() const { return login_; }
    components::DVButton* stopRoutesButton() const { return stopRoutes_; }

    // One rule's row as last drawn, and its controls.
    std::optional<RuleRowView> shownRow(int key) const;
    components::DVCheckbox* rowTick(int key) const;
    components::DVButton* connectButton(int key) const;
    components::DVCountdownButton* countdownButton(int key) const;
    components::DVButton* editButton(int key) const;
    components::DVButton* deleteButton(int key) const;
    components::DVIconButton* refreshButton(int key) const;
    components::DVFittedText* nameLabel(int key) const;
    components::DVFittedText* referenceLabel(int key) const;
    components::DVFittedText* routeLabel(int key) const;
    QString destinationText(int key) const;

    const AnonymisationRuleModel& ruleModel() const { return *model_; }
    // How often the table was refilled and rows redrawn, for the benchmarks.
    int refills() const { return refills_; }
    int rowRedraws() const { return rowRedraws_; }

    // Opens the editor for a new rule, or for the rule under key.
    void openEditor(std::optional<int> key);
    void openDeleteConfirmation(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowWidgets {
        QPointer<components::DVCheckbox> tick;
        QPointer<components::DVStatusIndicator> dot;
        QPointer<components::DVFittedText> statusText;
        QPointer<components::DVIconButton> refresh;
        QPointer<components::DVFittedText> period;
        QPointer<components::DVFittedText> name;
        QPointer<components::DVFittedText> reference;
        QPointer<components::DVFittedText> route;
        QPointer<components::DVFittedText> destinations;
        QPointer<components::DVButton> connect;
        QPointer<components::DVCountdownButton> countdown;
        QPointer<components::DVButton> edit;
        QPointer<components::DVButton> remove;
    };
    void retranslate();
    QWidget* buildSessionView();
    QWidget* buildTopRow();
    QWidget* buildEmptyView();
    void redraw();
    void redrawTopRow();
    void refill();
    // The model reported rows changed: each is redrawn, or the table refilled when a value it
    // draws as plain text differs.
    void redrawRows(int first, int last);
    void applyRow(const RuleRowView& row);
    QList<components::DVTableCell> rowCells(const RuleRowView& row);
    QCoro::Task<void> load();
    void runFlow(QCoro::Task<providers::FlowOutcome> flow, const char* what);
    void changeAutoRetry(bool on);
    void changeKillSwitch(bool on);
    void importRules();
    void exportRules();

    QWidget* makeTickCell(int key);
    QWidget* makeStatusCell(int key);
    QWidget* makeNameCell(int key);
    QWidget* makeRouteCell(int key);
    QWidget* makeDestinationCell(int key);
    QWidget* makeActionsCell(int key);

    providers::AppContext& context_;
    providers::AnonymisationPlatformProvider& platform_;
    PageLife* life_;
    QString error_;
    FileChooser chooseFile_;

    QWidget* sessionView_;
    // Holds the error view while there is an error text.
    QWidget* errorView_;
    QString errorShown_;
    QScrollArea* scroller_;
    QWidget* mainView_;
    QWidget* emptyView_;
    components::DVDataTable* emptyTable_;
    components::DVDataTable* table_;
    components::DVButton* multi_;
    QLabel* activeRoutes_;
    components::DVCheckbox* autoRetry_;
    components::DVCheckbox* killSwitch_;
    // Made anew at each refill.
    QPointer<components::DVCheckbox> headerTick_;
    components::DVButton* create_;
    components::DVButton* import_;
    components::DVButton* export_;
    components::DVButton* login_;
    components::DVButton* stopRoutes_;
    QLabel* sessionMessage_;
    QLabel* autoRetryLabel_;
    QLabel* killSwitchLabel_;
    QLabel* emptyText_;

    bool allTicked_ = false;
    AnonymisationRuleModel* model_;
    std::map<int, RowWidgets> rows_;
    QTimer redrawSoon_;
    QTimer refillSoon_;
    int refills_ = 0;
    int rowRedraws_ = 0;
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::screens
