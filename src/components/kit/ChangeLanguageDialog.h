#pragma once

#include <functional>

class QWidget;

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::components {

class SelectDialog;

// The language choice: the list dialog of the five languages, each in its own language, with the
// current one selected. Choosing one makes it current (every view listening to the locale
// redraws at once, without reopening) and stores it as the "language" preference.
SelectDialog* showChangeLanguageDialog(QWidget* view, i18n::LocaleSettings& settings);

}  // namespace drevik::components
