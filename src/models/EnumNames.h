#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace drevik::models {

// Wire names of an enumeration, listed in declaration order.
template <typename E, std::size_t N>
constexpr std::string_view enumName(const std::array<std::string_view, N>& names, E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view();
}

// Exact (case-sensitive) match of a wire name.
template <typename E, std::size_t N>
constexpr std::optional<E> enumFromName(const std::array<std::string_view, N>& names,
                                        std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

}  // namespace drevik::models
