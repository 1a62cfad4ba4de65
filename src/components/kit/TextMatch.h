#pragma once

#include <QString>

namespace drevik::components {

// Matching of what the user types in a filter field against an entry: ignoring case and accents,
// so that "fran" finds "Français" and "ESPANOL" finds "Español".
struct TextMatch {
    // The text decomposed, without its accents, and case-folded.
    static QString fold(const QString& text);
    // Whether the folded text contains the folded query; an empty query matches everything.
    static bool matches(const QString& text, const QString& query);
};

}  // namespace drevik::components
