/*
 * Turns a key path into a CatalogueText handle for one language. The overloads convert their
 * argument and end in the string_view one.
 */
#include "i18n/Catalogue.h"

#include "i18n/CatalogueData.h"

namespace drevik::i18n {

std::optional<CatalogueText> lookup(AppLocale locale, std::string_view keyPath) {
    const auto key = detail::findKey(keyPath);
    // A found key may still lack a text in this language, so its entry is checked as well.
    if (!key || !detail::entryTable(locale)[*key].defined()) {
        return std::nullopt;
    }
    return CatalogueText(locale, *key);
}

std::optional<CatalogueText> lookup(AppLocale locale, const QString& keyPath) {
    // The bytes need a named variable, because the view passed on points into them.
    const QByteArray utf8 = keyPath.toUtf8();
    return lookup(locale,
                  std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::optional<CatalogueText> lookup(AppLocale locale, const char* keyPath) {
    if (keyPath == nullptr) {
        return std::nullopt;
    }
    return lookup(locale, std::string_view(keyPath));
}

std::optional<CatalogueText> Translations::lookup(std::string_view keyPath) const {
    return i18n::lookup(m_locale, keyPath);
}

}  // namespace drevik::i18n
