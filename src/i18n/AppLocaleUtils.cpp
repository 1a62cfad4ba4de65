/*
 * Chooses the interface language for a language tag or for the system's locale. The device
 * functions reduce a QLocale to one tag and leave the decision to matchLanguageTag, which ends in
 * English when nothing fits.
 */
#include "i18n/AppLocaleUtils.h"

#include <QRegularExpression>

namespace drevik::i18n {

QList<QLocale> AppLocaleUtils::supportedLocales() {
    QList<QLocale> locales;
    for (const AppLocale locale : kAppLocales) {
        locales.append(QLocale(languageCode(locale)));
    }
    return locales;
}

AppLocale AppLocaleUtils::findDeviceLocale() {
    return matchDeviceLocale(QLocale::system());
}

AppLocale AppLocaleUtils::matchDeviceLocale(const QLocale& deviceLocale) {
    const QStringList preferred = deviceLocale.uiLanguages();
    // Just the first preference counts, later ones are not tried. The fallback name() has the form
    // "de_DE", which the tag pattern accepts too.
    return matchLanguageTag(preferred.isEmpty() ? deviceLocale.name() : preferred.first());
}

AppLocale AppLocaleUtils::matchLanguageTag(QStringView tag) {
    // Anchored at both ends: a plain "$" would also accept a trailing line break.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("([a-z]{2,3})(?:[-_]([A-Za-z]{4}))?(?:[-_]([A-Z]{2}|[0-9]{3}))?")));
    const QRegularExpressionMatch parts = form.match(tag);
    if (!parts.hasMatch()) {
        return AppLocale::en;
    }
    const QStringView language = parts.capturedView(1);
    const QStringView script = parts.capturedView(2);
    const QStringView region = parts.capturedView(3);

    // Our locales name a language only: no script, no region.
    for (const AppLocale locale : kAppLocales) {
        // "fr" is settled here, while "fr-CA" carries a region and goes on to the search by
        // language alone.
        if (languageCode(locale) == language && script.isEmpty() && region.isEmpty()) {
            return locale;
        }
    }
    std::optional<AppLocale> sameLanguage;
    int count = 0;
    for (const AppLocale locale : kAppLocales) {
        if (languageCode(locale) == language) {
            sameLanguage = locale;
            ++count;
        }
    }
    // "fr-CA" counts one match and gives French; "pt-BR" counts none and gives English.
    return count == 1 ? *sameLanguage : AppLocale::en;
}

}  // namespace drevik::i18n
