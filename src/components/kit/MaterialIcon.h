#pragma once

#include <QString>

namespace drevik::components {

// The glyphs of the Material icon font that the kit and the screens draw, by their font codepoint.
enum class MaterialIcon : char16_t {
    accountCircle = 0xe853,
    arrowDownward = 0xe5db,
    arrowUpward = 0xe5d8,
    bugReport = 0xe868,
    check = 0xe5ca,
    close = 0xe5cd,
    contentCopy = 0xe14d,
    deleteIcon = 0xe872,
    email = 0xe0be,
    error = 0xe000,
    errorOutline = 0xe001,
    expandMore = 0xe5cf,
    info = 0xe88e,
    language = 0xe894,
    lightbulb = 0xe0f0,
    logout = 0xe9ba,
    openInNew = 0xe89e,
    person = 0xe7fd,
    refresh = 0xe5d5,
    save = 0xe161,
    search = 0xe8b6,
    settings = 0xe8b8,
    sync = 0xe627,
    visibility = 0xe8f4,
    visibilityOff = 0xe8f5,
};

inline QString glyphText(MaterialIcon icon) {
    return QString(QChar(static_cast<char16_t>(icon)));
}

}  // namespace drevik::components
