#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include "components/kit/ModalOverlay.h"
#include "providers/FlowOutcome.h"

class QVBoxLayout;

namespace drevik::components {
class ChoiceRow;
class DVButton;
class DVCheckbox;
}  // namespace drevik::components
namespace drevik::providers {
class AppContext;
class BrellocProvider;
}  // namespace drevik::providers

namespace drevik::screens {

// "Select data source": the gateway's data sources, the current one highlighted, and the check
// box for the router's traffic. Each choice is stored at once, so both actions only close it.
class DataSourceDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 400;

    // Opens the dialog over the window that holds `view`; null when there is none.
    static DataSourceDialog* open(QWidget* view, providers::AppContext& context);

    components::ModalOverlay* overlay() const { return overlay_; }
    const QList<components::ChoiceRow*>& rows() const { return rows_; }
    components::DVCheckbox* routerTrafficBox() const { return routerTraffic_; }
    components::DVButton* cancelButton() const { return cancel_; }
    components::DVButton* okButton() const { return ok_; }

private:
    explicit DataSourceDialog(providers::AppContext& context);
    providers::BrellocProvider& gateway() const;
    void buildRows();
    // Runs a change of the gateway's record; when it has come to an answer, says why if it was
    // refused and shows what the service holds.
    void apply(QCoro::Task<providers::FlowOutcome> change, const char* what);
    void choose(int index);
    void close();

    providers::AppContext& context_;
    QPointer<components::ModalOverlay> overlay_;
    QVBoxLayout* list_;
    QList<components::ChoiceRow*> rows_;
    components::DVCheckbox* routerTraffic_;
    components::DVButton* cancel_;
    components::DVButton* ok_;
};

}  // namespace drevik::screens
