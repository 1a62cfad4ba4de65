#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "models/Json.h"

namespace drevik::models {

// One release of the application. Versions compare by versionNumber alone, so 1.10.0 is later
// than 1.9.99.
struct DrevikVersion {
    std::string tag;
    std::string url;
    std::string platform;
    std::string note;
    std::string status;
    std::string id;  // "_id" when read, "id" when written
    std::int64_t versionNumber = 0;

    // "tag" is required; the other keys give "" when absent but fail when null.
    static DrevikVersion fromJson(const Json& json);
    // A version with this tag and every other field "".
    static DrevikVersion fromTag(std::string tag);
    // The running application's own version.
    static DrevikVersion currentAppVersion();

    // major × 1 000 000 + minor × 1 000 + patch from the first three dot-separated parts; 0, with
    // an error line in the log, when the tag has no three decimal parts.
    static std::int64_t versionNumberOf(const std::string& tag);

    // tag, url, platform, note, id, status.
    Json toJson() const;
    std::string toString() const;

    friend bool operator==(const DrevikVersion& a, const DrevikVersion& b) {
        return a.versionNumber == b.versionNumber;
    }
    friend std::strong_ordering operator<=>(const DrevikVersion& a, const DrevikVersion& b) {
        return a.versionNumber <=> b.versionNumber;
    }
};

}  // namespace drevik::models
