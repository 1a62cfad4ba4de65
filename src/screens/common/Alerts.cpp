/*
 * Passes messages to the window's root view and builds the view for errors that replace a screen's
 * content. showOutcomeOf() and showAlertCannotChangeData() both end in showAlert(), so the check
 * for a missing root view is made in one place.
 */
#include "screens/common/Alerts.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/RootView.h"
#include "runtime/Detached.h"

namespace drevik::screens {

namespace {
const QColor kErrorRed = components::colours::alertRed;
constexpr int kErrorPadding = 16;
constexpr int kErrorPointSize = 18;
}  // namespace

void showAlert(const providers::AppContext& context, const QString& text) {
    if (providers::RootView* root = context.rootView()) {
        root->showAlert(text);
    }
}

void showOutcomeOf(providers::AppContext& context, QCoro::Task<providers::FlowOutcome> flow,
                   const char* what) {
    runtime::runDetached(
        [](providers::AppContext& context,
           QCoro::Task<providers::FlowOutcome> flow) -> QCoro::Task<void> {
            const providers::FlowOutcome outcome = co_await std::move(flow);
            if (outcome.alert) {
                showAlert(context, *outcome.alert);
            }
        }(context, std::move(flow)),
        what);
}

void showAlertCannotChangeData(const providers::AppContext& context) {
    showAlert(context, context.locale().translations().error().pleaseFirstlyDisconnect());
}

// With a null parent the caller owns the returned view; the label and layout belong to the view
// either way.
QWidget* renderErrorMessage(const QString& text, QWidget* parent) {
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(kErrorPadding, kErrorPadding, kErrorPadding, kErrorPadding);
    auto* label = new QLabel(text, view);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(components::KitFonts::text(kErrorPointSize, QFont::Bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kErrorRed);
    label->setPalette(palette);
    column->addWidget(label, 1);
    return view;
}

}  // namespace drevik::screens
