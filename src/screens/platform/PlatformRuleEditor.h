#pragma once

#include <QTimer>
#include <QWidget>

#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <optional>

#include "runtime/Epoch.h"

class QComboBox;
class QLabel;

namespace drevik::providers {
class AppContext;
}
namespace drevik::components {
class DVButton;
class DVCheckbox;
class DVErrorText;
class DVIconButton;
class DVInput;
class ModalOverlay;
}  // namespace drevik::components

namespace drevik::screens {

class PlatformRuleNodePanel;

// The dialog that creates a rule ("Create +") or edits one ("Save"): its name, data source,
// filters, refresh period, start on boot and node constraints. The destination rules are checked
// by the service's parser while the user types, and the line at fault is named under the field.
class PlatformRuleEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 760;
    static constexpr int kLeftWidth = 240;
    static constexpr std::chrono::milliseconds kCheckDelay{400};

    PlatformRuleEditor(providers::AppContext& context, std::optional<int> routeKey,
                       QWidget* parent = nullptr);
    ~PlatformRuleEditor() override;

    // Opens the editor over the window that holds `view`; `closed` runs when it goes, however.
    static components::ModalOverlay* open(QWidget* view, providers::AppContext& context,
                                          std::optional<int> routeKey,
                                          std::function<void()> closed = {});

    bool editing() const { return routeKey_.has_value(); }
    components::DVInput* nameInput() const { return name_; }
    components::DVButton* dataSourceButton() const { return dataSource_; }
    components::DVInput* sourceInput() const { return source_; }
    components::DVInput* destinationInput() const { return destination_; }
    components::DVIconButton* formatHelpButton() const { return help_; }
    QComboBox* periodChoice() const { return period_; }
    components::DVCheckbox* startOnBootBox() const { return startOnBoot_; }
    components::DVButton* cancelButton() const { return cancel_; }
    components::DVButton* mainButton() const { return main_; }
    PlatformRuleNodePanel* nodePanel() const { return panel_; }
    // The red line under the dialog (a save the service refused).
    QString errorText() const;
    // The live check's line under the destination field.
    QString destinationCheckText() const;
    bool isSaving() const { return saving_; }

    static const QStringList& refreshPeriods();

signals:
    void finished();

private:
    void openDataSourceChoice();
    void openFormatHelp();
    void fillFromDraft();
    void scheduleCheck();
    QCoro::Task<void> checkDestination();
    QCoro::Task<void> save();
    void finish();

    providers::AppContext& context_;
    std::optional<int> routeKey_;
    components::DVInput* name_;
    components::DVButton* dataSource_;
    components::DVInput* source_;
    components::DVInput* destination_;
    components::DVIconButton* help_;
    components::DVErrorText* destinationCheck_;
    QComboBox* period_;
    components::DVCheckbox* startOnBoot_;
    components::DVButton* cancel_;
    components::DVButton* main_;
    PlatformRuleNodePanel* panel_;
    components::DVErrorText* error_;
    QTimer checkTimer_;
    bool saving_ = false;
    bool filling_ = false;
    // Checks answer in order; only the latest text's answer is shown.
    quint64 checkSerial_ = 0;
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::screens
