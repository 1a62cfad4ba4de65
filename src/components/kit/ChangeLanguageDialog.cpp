/*
 * Builds the list of language names, opens the select dialog on it and applies the choice to the
 * running program and to the stored preferences.
 */
#include "components/kit/ChangeLanguageDialog.h"

#include <QStringList>

#include "components/kit/SelectDialogs.h"
#include "i18n/AppLocale.h"
#include "i18n/LocaleSettings.h"
#include "runtime/DrevikPreferences.h"

namespace drevik::components {

SelectDialog* showChangeLanguageDialog(QWidget* view, i18n::LocaleSettings& settings) {
    QStringList names;
    // Stays -1, meaning no selected row, if the current locale is not in the list.
    int current = -1;
    for (std::size_t i = 0; i < i18n::kAppLocales.size(); ++i) {
        names.append(i18n::localeDisplayName(i18n::kAppLocales[i]));
        if (i18n::kAppLocales[i] == settings.currentLocale()) {
            current = int(i);
        }
    }
    const auto translations = settings.translations();
    // The settings are the application's and outlive every dialog.
    auto onChosen = [&settings](int index) {
        // Names were added in the order of kAppLocales, so a row's index is also the locale's
        // index; one outside the list changes nothing.
        if (index < 0 || index >= int(i18n::kAppLocales.size())) {
            return;
        }
        const QString code = i18n::languageCode(i18n::kAppLocales[std::size_t(index)]);
        settings.setLocaleRaw(code);
        runtime::DrevikPreferences::setLanguage(code);
    };
    return showSelectDialog(view, onChosen, names, translations.common().changeLanguage(), current,
                            translations.auditLog().filter());
}

}  // namespace drevik::components
