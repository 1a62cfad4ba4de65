#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

#include "providers/ApplicationSettings.h"
#include "runtime/Epoch.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace drevik::providers {
class AppContext;
}
namespace drevik::components {
class DVButton;
class DVIconButton;
class ModalOverlay;
}  // namespace drevik::components

namespace drevik::screens {

class ScreenLinks;

enum class LogsState { loading, loaded, error };

// The service's log, its copy and reload, the fault report by e-mail and the report saved as a
// file. What is copied or saved is the report with every secret and personal value redacted.
class LogsDialogContent : public QWidget {
    Q_OBJECT
public:
    // Asks where the report goes; an empty answer saves nothing.
    using SaveTarget = std::function<QString()>;

    LogsDialogContent(providers::AppContext& context, const ScreenLinks& links,
                      QWidget* parent = nullptr);

    void setSaveTarget(SaveTarget target) { saveTarget_ = std::move(target); }
    // Where the client's own log is read from (its files' directory).
    void setClientLogDirectory(const QString& directory) { clientLogDirectory_ = directory; }

    LogsState state() const { return state_; }
    QString logText() const { return logText_; }
    QString errorText() const { return errorText_; }
    bool isCopied() const { return copied_; }
    // How much longer the check shows; zero when it does not.
    std::chrono::milliseconds copiedRemaining() const {
        return copied_ ? copiedTimer_.remainingTimeAsDuration() : std::chrono::milliseconds(0);
    }
    // The redacted report as it would be copied or saved now.
    QString reportText() const;

    QPlainTextEdit* logView() const { return logView_; }
    components::DVIconButton* copyButton() const { return copy_; }
    components::DVIconButton* reloadButton() const { return reload_; }
    components::DVButton* sendButton() const { return send_; }
    components::DVButton* saveButton() const { return save_; }
    QLabel* saveResult() const { return saveResult_; }

    void fetch();
    void copyReport();
    void sendEmail();
    void saveReport();

signals:
    void stateChanged();

private:
    QCoro::Task<void> load();
    void showState();
    void showCopied();
    void scrollToEnd(int attempts);

    providers::AppContext& context_;
    const ScreenLinks& links_;
    providers::ApplicationSettings settings_;
    SaveTarget saveTarget_;
    QString clientLogDirectory_;

    LogsState state_ = LogsState::loading;
    QString logText_;
    QString platform_;
    QString version_;
    QString errorText_;
    bool copied_ = false;

    QStackedWidget* pages_;
    QLabel* errorLabel_;
    QPlainTextEdit* logView_;
    components::DVIconButton* copy_;
    components::DVIconButton* reload_;
    components::DVButton* send_;
    components::DVButton* save_;
    QLabel* saveResult_;
    QTimer copiedTimer_;
    runtime::Epoch epoch_{this};
};

// The application logs and the fault report over the window that holds `view`.
components::ModalOverlay* showLogsDialog(QWidget* view, providers::AppContext& context,
                                         const ScreenLinks& links);

}  // namespace drevik::screens
