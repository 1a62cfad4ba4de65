#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <initializer_list>

#include "i18n/AppLocale.h"
#include "i18n/TextArg.h"

namespace drevik::i18n {

// A text found by its key path in one language's catalogue: either plain, or a template whose
// named placeholders are filled by fill().
class CatalogueText {
public:
    struct NamedArg {
        QString name;
        TextArg value;
    };

    CatalogueText(AppLocale locale, std::size_t key) : m_locale(locale), m_key(key) {}

    AppLocale locale() const { return m_locale; }
    QString keyPath() const;

    bool isTemplate() const;
    // Placeholder names in the order the typed accessor takes them.
    QStringList placeholderNames() const;

    // The plain text; for a template, the template as written with its {placeholders}.
    QString text() const;

    // Joins the literal pieces and the named arguments in order. A placeholder without an
    // argument stays as written, so a forgotten argument shows instead of vanishing.
    QString fill(std::initializer_list<NamedArg> arguments) const;

private:
    AppLocale m_locale;
    std::size_t m_key;
};

}  // namespace drevik::i18n
