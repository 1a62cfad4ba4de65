#pragma once

#include <memory>

#include "models/Json.h"

namespace drevik::models {

// A JSON value kept as received and never changed: copies share one tree, so records that hold
// the same service or node record cost nothing extra.
class JsonValue {
public:
    // Null.
    JsonValue() = default;
    explicit JsonValue(Json value);

    const Json& get() const;
    bool isNull() const;
    // Null when absent.
    Json toJson() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    std::shared_ptr<const Json> value_;
};

}  // namespace drevik::models
