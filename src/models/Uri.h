#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drevik::models {

// A URI split into the five components of RFC 3986. Parsing never fails (every text splits into
// components) and writing a parsed URI gives back its text exactly.
struct Uri {
    std::optional<std::string> scheme;
    // host[:port] after "//"; absent when the text has no "//".
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    static Uri parse(std::string_view text);
    // Builds the authority from a host and an optional port; a non-empty path without a leading
    // "/" gets one, as a path after a host must.
    static Uri fromParts(std::optional<std::string> scheme, std::string host,
                         std::optional<int> port, std::string path,
                         std::optional<std::string> query, std::optional<std::string> fragment);

    std::string toString() const;

    bool operator==(const Uri&) const = default;
};

// Form encoding of one query key or value: unreserved characters stay, a space becomes "+",
// everything else is %XX of its UTF-8 bytes.
std::string encodeQueryComponent(std::string_view text);

}  // namespace drevik::models
