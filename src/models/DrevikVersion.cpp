/*
 * Reads a release from a JSON record or a bare tag and derives from the tag the number by which
 * versions compare. Both ways in, and currentAppVersion through fromTag, end in versionNumberOf,
 * so the number always follows from the tag at that moment; assigning tag later does not update
 * it. A tag that cannot be read is logged and gives 0 instead of an exception.
 */
#include "models/DrevikVersion.h"

#include <array>
#include <string_view>

#include "config/BuildConfig.h"
#include "models/JsonFields.h"
#include "models/JsonText.h"
#include "runtime/log/Logger.h"

namespace drevik::models {

namespace {
constexpr const char* kVersionRecord = "DrevikVersion";

// Present keys must hold text; only an absent key gives "".
std::string textOrEmpty(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) {
        return "";
    }
    if (!it->is_string()) {
        throw JsonDecodeError::about(kVersionRecord, key,
                                     std::string("must be a string, not ") + it->type_name());
    }
    return it->get<std::string>();
}

// Digits only, and small enough that the sum below cannot overflow.
bool parseDecimal(std::string_view text, std::int64_t& value) {
    // Twelve digits give at most 999,999,999,999, which times 1,000,000 stays just under 10^18 and
    // so fits in 64 bits with the other two parts added.
    if (text.empty() || text.size() > 12) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}
}  // namespace

std::int64_t DrevikVersion::versionNumberOf(const std::string& tag) {
    std::array<std::int64_t, 3> parts{};
    std::string_view rest = tag;
    bool ok = true;
    for (std::size_t i = 0; i < parts.size() && ok; ++i) {
        const auto dot = rest.find('.');
        const bool last = dot == std::string_view::npos;
        // A dot must follow each of the first two parts, so "1.2" is refused when its second part
        // turns out to be the last.
        if (last && i < parts.size() - 1) {
            ok = false;
            break;
        }
        ok = parseDecimal(rest.substr(0, dot), parts[i]);
        rest = last ? std::string_view() : rest.substr(dot + 1);
    }
    if (!ok) {
        log::logger().error("Unknown version number from platform API: " + tag);
        return 0;
    }
    // "1.10.0" gives 1,010,000 and "1.9.99" gives 1,009,099. The order matches that of the parts
    // as long as minor and patch stay below 1,000.
    return parts[0] * 1'000'000 + parts[1] * 1'000 + parts[2];
}

DrevikVersion DrevikVersion::fromJson(const Json& json) {
    // Constructing the reader first guarantees that json is an object before textOrEmpty searches
    // it for keys.
    const JsonFields fields(json, kVersionRecord);
    DrevikVersion version;
    version.tag = fields.requiredString("tag");
    version.url = textOrEmpty(json, "url");
    version.platform = textOrEmpty(json, "platform");
    version.note = textOrEmpty(json, "note");
    version.status = textOrEmpty(json, "status");
    version.id = textOrEmpty(json, "_id");
    version.versionNumber = versionNumberOf(version.tag);
    return version;
}

DrevikVersion DrevikVersion::fromTag(std::string tag) {
    DrevikVersion version;
    version.tag = std::move(tag);
    // Must read version.tag, since the parameter has already been moved from.
    version.versionNumber = versionNumberOf(version.tag);
    return version;
}

DrevikVersion DrevikVersion::currentAppVersion() {
    return fromTag(std::string(config::applicationVersion()));
}

Json DrevikVersion::toJson() const {
    Json json = Json::object();
    json["tag"] = tag;
    json["url"] = url;
    json["platform"] = platform;
    json["note"] = note;
    json["id"] = id;
    json["status"] = status;
    return json;
}

std::string DrevikVersion::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
