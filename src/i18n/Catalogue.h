#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "i18n/AppLocale.h"
#include "i18n/CatalogueText.h"
#include "i18n/Translations.h"

namespace drevik::i18n {

// The catalogue of one language. The five are compiled in and never change, so this is free.
constexpr Translations translationsFor(AppLocale locale) {
    return Translations(locale);
}

// A full key such as "common.ok" in that language only; no value where the language lacks the
// key or the key does not exist. Never falls back to English.
std::optional<CatalogueText> lookup(AppLocale locale, std::string_view keyPath);
std::optional<CatalogueText> lookup(AppLocale locale, const QString& keyPath);
std::optional<CatalogueText> lookup(AppLocale locale, const char* keyPath);

}  // namespace drevik::i18n
