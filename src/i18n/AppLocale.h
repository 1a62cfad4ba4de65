#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace drevik::i18n {

// The languages of the user interface, in the order the language dialog lists them. English is
// complete and is what every other language falls back to.
enum class AppLocale : std::uint8_t { en, de, es, fr, it };

inline constexpr std::array<AppLocale, 5> kAppLocales{AppLocale::en, AppLocale::de, AppLocale::es,
                                                      AppLocale::fr, AppLocale::it};

// The two-letter language code, e.g. "de".
QString languageCode(AppLocale locale);

// The locale whose language code is exactly `code` ("de"), if there is one.
std::optional<AppLocale> appLocaleFromLanguageCode(QStringView code);

// The name of the language in that language, e.g. "Deutsch".
QString localeDisplayName(AppLocale locale);

// As above for a bare language code; a code that is not one of ours is shown as itself.
QString languageDisplayName(QStringView code);

}  // namespace drevik::i18n
