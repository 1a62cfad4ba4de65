/*
 * Represents null as an empty pointer, which lets isNull test the pointer alone and copies share
 * one tree.
 */
#include "models/JsonValue.h"

#include <nlohmann/json.hpp>

namespace drevik::models {

JsonValue::JsonValue(Json value) {
    if (!value.is_null()) {
        value_ = std::make_shared<const Json>(std::move(value));
    }
}

const Json& JsonValue::get() const {
    // Static, so that the reference returned for null stays valid after the call.
    static const Json null;
    return value_ ? *value_ : null;
}

bool JsonValue::isNull() const {
    return !value_;
}

Json JsonValue::toJson() const {
    return get();
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // Two copies of one value share a pointer and skip the deep comparison.
    return a.value_ == b.value_ || a.get() == b.get();
}

}  // namespace drevik::models
