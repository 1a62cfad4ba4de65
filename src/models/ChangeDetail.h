#pragma once

#include <string>

#include "models/Json.h"
#include "models/JsonValue.h"

namespace drevik::models {

// One setting an edit changed: its value before and after, each any JSON value.
struct ChangeDetail {
    JsonValue oldValue;  // "old"
    JsonValue newValue;  // "new"

    // A missing "old" or "new" is null.
    static ChangeDetail fromJson(const Json& json);
    Json toJson() const;
    // "old → new", each in its text form.
    std::string toString() const;

    bool operator==(const ChangeDetail&) const = default;
};

}  // namespace drevik::models
