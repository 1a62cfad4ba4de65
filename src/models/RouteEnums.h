#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "models/EnumNames.h"

namespace drevik::models {

// The kind of a route.
enum class DrevikMode { privacy, tunnel };
inline constexpr std::array<std::string_view, 2> kDrevikModeNames = {"privacy", "tunnel"};
constexpr std::string_view toString(DrevikMode mode) {
    return enumName(kDrevikModeNames, mode);
}

// Which of the two constraints of a service is meant.
enum class RouteConstraintType { privacy, tunnel };

// In which mode an action-log entry was made; absent on the wire means `access`.
enum class ConnectionMode { access, services };
inline constexpr std::array<std::string_view, 2> kConnectionModeNames = {"access", "services"};
constexpr std::string_view toString(ConnectionMode mode) {
    return enumName(kConnectionModeNames, mode);
}
constexpr std::optional<ConnectionMode> connectionModeFromName(std::string_view name) {
    return enumFromName<ConnectionMode>(kConnectionModeNames, name);
}

// What the button for the ticked rows of a route table does.
enum class MultirouteSelectionStatus {
    connectAll,
    disconnectAll,
    connectSelected,
    disconnectSelected
};

// What a store request asks the service to do with the record it carries. `delete` is a keyword
// here, hence the underscore; the wire name has none.
enum class SetPlatformConstraintCommand { add, delete_, deleteAll };
inline constexpr std::array<std::string_view, 3> kSetPlatformConstraintCommandNames = {
    "add", "delete", "deleteAll"};
constexpr std::string_view toString(SetPlatformConstraintCommand command) {
    return enumName(kSetPlatformConstraintCommandNames, command);
}

}  // namespace drevik::models
