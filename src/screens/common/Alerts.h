#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include "providers/FlowOutcome.h"

class QWidget;

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// The message bar of the window, the one place alerts appear; nothing when no window is there.
void showAlert(const providers::AppContext& context, const QString& text);
// Runs a flow nobody awaits and shows its alert, if any, when it comes to one. Only the
// app-wide context is kept, so the widget that started it may go meanwhile.
void showOutcomeOf(providers::AppContext& context, QCoro::Task<providers::FlowOutcome> flow,
                   const char* what);
// "Please firstly disconnect": for settings that may not change while a route runs.
void showAlertCannotChangeData(const providers::AppContext& context);
// A view of the text centred, in bold red at 18 points with 16 points around it, for screens
// that replace their content with an error.
QWidget* renderErrorMessage(const QString& text, QWidget* parent = nullptr);

}  // namespace drevik::screens
