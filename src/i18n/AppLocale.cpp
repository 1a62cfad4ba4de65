/*
 * Maps each interface language to its code and its own name through one constant table. Lookups by
 * locale index the table directly, and lookups by code scan it.
 */
#include "i18n/AppLocale.h"

namespace drevik::i18n {

namespace {

struct LocaleNames {
    AppLocale locale;
    const char16_t* code;
    const char16_t* displayName;
};

// The rows must stand in the order of the AppLocale values, because namesOf() uses the value as
// the index.
constexpr std::array<LocaleNames, kAppLocales.size()> kNames{{
    {AppLocale::en, u"en", u"English"},
    {AppLocale::de, u"de", u"Deutsch"},
    {AppLocale::es, u"es", u"Espa\u00F1ol"},
    {AppLocale::fr, u"fr", u"Fran\u00E7ais"},
    {AppLocale::it, u"it", u"Italiano"},
}};

const LocaleNames& namesOf(AppLocale locale) {
    return kNames[static_cast<std::size_t>(locale)];
}

}  // namespace

QString languageCode(AppLocale locale) {
    return QString::fromUtf16(namesOf(locale).code);
}

std::optional<AppLocale> appLocaleFromLanguageCode(QStringView code) {
    // The comparison is exact and case-sensitive, so "DE" and "de-AT" find nothing.
    for (const auto& names : kNames) {
        if (code == QStringView(names.code)) {
            return names.locale;
        }
    }
    return std::nullopt;
}

QString localeDisplayName(AppLocale locale) {
    return QString::fromUtf16(namesOf(locale).displayName);
}

QString languageDisplayName(QStringView code) {
    const auto locale = appLocaleFromLanguageCode(code);
    return locale ? localeDisplayName(*locale) : code.toString();
}

}  // namespace drevik::i18n
