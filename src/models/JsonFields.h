#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/Json.h"
#include "models/JsonDecodeError.h"

namespace drevik::models {

// The reading rules every record shares. A required key must be present, not null and of its
// JSON type; an optional key that is absent or null gives its default; anything else is a
// JsonDecodeError naming the record and the key. Integers are numbers without a fraction, texts
// are strings, flags are booleans.
class JsonFields {
public:
    // Throws when `json` is not an object.
    JsonFields(const Json& json, const char* record);

    const Json& object() const { return json_; }
    const char* record() const { return record_; }

    // The value under `key`, or nullptr when absent or null.
    const Json* find(const char* key) const;
    bool has(const char* key) const { return find(key) != nullptr; }

    std::string requiredString(const char* key) const;
    std::optional<std::string> optionalString(const char* key) const;
    std::string stringOr(const char* key, std::string fallback) const;

    int requiredInt(const char* key) const;
    std::optional<int> optionalInt(const char* key) const;
    std::int64_t requiredInt64(const char* key) const;

    bool requiredBool(const char* key) const;
    bool boolOr(const char* key, bool fallback) const;

    // Any number, integer or not.
    double requiredNumber(const char* key) const;
    // A number with a fraction; an integer is the wrong type.
    double requiredFloat(const char* key) const;

    const Json& requiredObject(const char* key) const;
    const Json* optionalObject(const char* key) const;
    const Json& requiredArray(const char* key) const;
    const Json* optionalArray(const char* key) const;

    [[noreturn]] void fail(const char* key, const std::string& problem) const;

private:
    const Json& required(const char* key) const;
    [[noreturn]] void wrongType(const char* key, const char* expected) const;

    const Json& json_;
    const char* record_;
};

// Decodes a value that is itself a record, failing with the record's name when it is no object.
void requireObject(const Json& json, const char* record);

// Reads every item of a JSON list with `decode`.
template <typename T, typename Decode>
std::vector<T> decodeList(const Json& list, Decode&& decode) {
    std::vector<T> items;
    items.reserve(list.size());
    for (const Json& item : list) {
        items.push_back(decode(item));
    }
    return items;
}

}  // namespace drevik::models
