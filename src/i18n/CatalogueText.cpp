/*
 * Gives access to one catalogue text through its locale and key index, the only state it holds.
 * Names and paths come from the shared key tables, and the text comes from the locale's own entry.
 */
#include "i18n/CatalogueText.h"

#include <vector>

#include "i18n/CatalogueData.h"

namespace drevik::i18n {

QString CatalogueText::keyPath() const {
    const std::string_view path = detail::keyTable()[m_key].path;
    return QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size()));
}

bool CatalogueText::isTemplate() const {
    return !detail::placeholdersOf(m_key).empty();
}

QStringList CatalogueText::placeholderNames() const {
    QStringList names;
    for (const std::u16string_view name : detail::placeholdersOf(m_key)) {
        names.append(QStringView(name.data(), static_cast<qsizetype>(name.size())).toString());
    }
    return names;
}

QString CatalogueText::text() const {
    // There is no English fallback here: lookup() returns a handle only where the language has the
    // key.
    return detail::render(detail::entryTable(m_locale)[m_key], m_key, {});
}

QString CatalogueText::fill(std::initializer_list<NamedArg> arguments) const {
    std::vector<QString> values;
    for (const std::u16string_view name : detail::placeholdersOf(m_key)) {
        const QStringView wanted(name.data(), static_cast<qsizetype>(name.size()));
        // This value stays if no argument bears the name. Of two arguments with the same name the
        // first wins, and unknown names are ignored.
        QString value = u'{' + wanted.toString() + u'}';
        for (const NamedArg& argument : arguments) {
            if (argument.name == wanted) {
                value = argument.value.text();
                break;
            }
        }
        values.push_back(std::move(value));
    }
    // The views point into the strings of `values`, which must therefore live until render
    // returns.
    const std::vector<QStringView> views(values.begin(), values.end());
    return detail::render(detail::entryTable(m_locale)[m_key], m_key, views);
}

}  // namespace drevik::i18n
