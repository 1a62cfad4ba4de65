/*
 * Defines the application modes and converts them to and from their text names through one shared
 * table.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "models/EnumNames.h"

namespace drevik::models {

// The mode the service remembers and the client returns to at start.
enum class ApplicationMode {
    invisibleAccess,
    invisibleServices,
    anonymisationPlatform,
    anonymisationServices,
    brelloc,
};

// Names are paired with the enumerators by position alone, so a new or moved mode needs the same
// change here, and a larger array size when one is added.
inline constexpr std::array<std::string_view, 5> kApplicationModeNames = {
    "invisibleAccess", "invisibleServices", "anonymisationPlatform", "anonymisationServices",
    "brelloc"};

constexpr std::string_view toString(ApplicationMode mode) {
    return enumName(kApplicationModeNames, mode);
}
// An unknown name gives an empty optional, leaving the choice of a fallback to the caller.
constexpr std::optional<ApplicationMode> applicationModeFromName(std::string_view name) {
    return enumFromName<ApplicationMode>(kApplicationModeNames, name);
}

}  // namespace drevik::models
