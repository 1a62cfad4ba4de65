/*
 * Holds the current interface language and announces changes; both the stored and the device
 * language pass through setLocaleRaw.
 */
#include "i18n/LocaleSettings.h"

#include "i18n/AppLocaleUtils.h"

namespace drevik::i18n {

LocaleSettings::LocaleSettings(QObject* parent) : QObject(parent) {}

AppLocale LocaleSettings::setLocaleRaw(QStringView tag) {
    const AppLocale chosen = AppLocaleUtils::matchLanguageTag(tag);
    if (chosen != m_current) {
        // Set before the signal, so a directly connected slot that asks currentLocale() gets the
        // new language.
        m_current = chosen;
        emit localeChanged(chosen);
    }
    return chosen;
}

AppLocale LocaleSettings::applyStartLocale(const std::optional<QString>& storedLanguage) {
    if (storedLanguage) {
        return setLocaleRaw(*storedLanguage);
    }
    return setLocaleRaw(languageCode(AppLocaleUtils::findDeviceLocale()));
}

}  // namespace drevik::i18n
