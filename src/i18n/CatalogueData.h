#pragma once

// The compiled catalogues as the generator lays them out. Internal to the i18n library.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "i18n/AppLocale.h"

namespace drevik::i18n::detail {

// A literal piece of a text, or (argument >= 0) the placeholder with that position in the key's
// English parameter list.
struct Segment {
    const char16_t* text;
    std::uint16_t length;
    std::int8_t argument;
};

// One key's text in one language; segments is null where the language lacks the key.
struct Entry {
    const Segment* segments;
    std::uint8_t count;

    bool defined() const { return segments != nullptr; }
};

struct KeyInfo {
    std::string_view path;
    std::uint16_t firstPlaceholder;  // index into placeholderTable()
    std::uint8_t placeholderCount;
};

struct SortedKey {
    std::string_view path;
    std::uint16_t key;
};

// Generated tables, all indexed by key in catalogue order.
std::span<const KeyInfo> keyTable();
std::span<const SortedKey> sortedKeyTable();
std::span<const std::u16string_view> placeholderTable();
std::span<const Entry> entryTable(AppLocale locale);

// The key with this full path, if it exists in the English catalogue.
std::optional<std::size_t> findKey(std::string_view path);

// The names of a key's placeholders, in the order its typed accessor takes them.
std::span<const std::u16string_view> placeholdersOf(std::size_t key);

// The entry of `locale`, or the English one where the language lacks the key.
const Entry& entryOrEnglish(AppLocale locale, std::size_t key);

// Joins literal pieces and arguments in order. An argument that was not supplied keeps its
// placeholder as written, "{name}".
QString render(const Entry& entry, std::size_t key, std::span<const QStringView> arguments);

QString plainText(AppLocale locale, std::size_t key);
// Whether `count` takes the singular form of a plural text in `locale`: one alone, and in French
// zero as well.
bool isSingular(AppLocale locale, qint64 count);
QString filledText(AppLocale locale, std::size_t key, std::initializer_list<QStringView> arguments);

}  // namespace drevik::i18n::detail
