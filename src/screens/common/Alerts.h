#pragma once

#include <QString>

class QWidget;

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// The message bar of the window, the one place alerts appear; nothing when no window is there.
void showAlert(const providers::AppContext& context, const QString& text);
// "Please firstly disconnect": for settings that may not change while a route runs.
void showAlertCannotChangeData(const providers::AppContext& context);
// A view of the text centred, in bold red at 18 points with 16 points around it, for screens
// that replace their content with an error.
QWidget* renderErrorMessage(const QString& text, QWidget* parent = nullptr);

}  // namespace drevik::screens
