/*
 * Runs `apply` at once and again after each language change. `settings` is captured by reference,
 * but the connection ends when either it or `context` is destroyed.
 */
#include "components/kit/KitTexts.h"

#include <QObject>

#include "i18n/LocaleSettings.h"

namespace drevik::components {

void bindTexts(const i18n::LocaleSettings& settings, QObject* context,
               std::function<void(const i18n::Translations&)> apply) {
    apply(settings.translations());
    QObject::connect(&settings, &i18n::LocaleSettings::localeChanged, context,
                     [&settings, apply] { apply(settings.translations()); });
}

}  // namespace drevik::components
