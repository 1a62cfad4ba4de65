/*
 * Finds keys in the generated tables and builds the texts shown to the user. A path becomes a key
 * index through findKey, the index selects an entry, and render joins that entry's segments with
 * the arguments. plainText and filledText fall back to English before rendering.
 */
#include "i18n/CatalogueData.h"

#include <algorithm>

namespace drevik::i18n::detail {

std::optional<std::size_t> findKey(std::string_view path) {
    const auto sorted = sortedKeyTable();
    // The binary search relies on the table being sorted by path. It stops at the first path not
    // less than the wanted one, so equality is checked afterwards.
    const auto found = std::lower_bound(
        sorted.begin(), sorted.end(), path,
        [](const SortedKey& entry, std::string_view wanted) { return entry.path < wanted; });
    if (found == sorted.end() || found->path != path) {
        // The end check must come first, since a path beyond the last entry leaves nothing to
        // dereference.
        return std::nullopt;
    }
    return found->key;
}

std::span<const std::u16string_view> placeholdersOf(std::size_t key) {
    const KeyInfo& info = keyTable()[key];
    return placeholderTable().subspan(info.firstPlaceholder, info.placeholderCount);
}

const Entry& entryOrEnglish(AppLocale locale, std::size_t key) {
    const Entry& entry = entryTable(locale)[key];
    return entry.defined() ? entry : entryTable(AppLocale::en)[key];
}

QString render(const Entry& entry, std::size_t key, std::span<const QStringView> arguments) {
    const std::span<const Segment> segments(entry.segments, entry.count);
    // A negative argument marks a literal piece. The returned string points at the compiled-in
    // characters, which must outlive it.
    if (segments.size() == 1 && segments[0].argument < 0) {
        // The static text itself, without a copy.
        return QString::fromRawData(reinterpret_cast<const QChar*>(segments[0].text),
                                    segments[0].length);
    }
    QString text;
    for (const Segment& segment : segments) {
        if (segment.argument < 0) {
            text.append(QStringView(segment.text, segment.length));
        } else if (static_cast<std::size_t>(segment.argument) < arguments.size()) {
            // For the segments "Retry in ", argument 0 and " s", the argument "5" gives "Retry in
            // 5 s"; without it the placeholder's name appears in braces.
            text.append(arguments[static_cast<std::size_t>(segment.argument)]);
        } else {
            const auto names = placeholdersOf(key);
            text.append(u'{');
            text.append(QStringView(names[static_cast<std::size_t>(segment.argument)]));
            text.append(u'}');
        }
    }
    return text;
}

QString plainText(AppLocale locale, std::size_t key) {
    return render(entryOrEnglish(locale, key), key, {});
}

bool isSingular(AppLocale locale, qint64 count) {
    // Zero is singular in French but plural in German.
    return count == 1 || (locale == AppLocale::fr && count == 0);
}

QString filledText(AppLocale locale, std::size_t key,
                   std::initializer_list<QStringView> arguments) {
    return render(entryOrEnglish(locale, key), key,
                  std::span<const QStringView>(arguments.begin(), arguments.size()));
}

}  // namespace drevik::i18n::detail
