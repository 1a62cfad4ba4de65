#pragma once

#include <string>

#include "models/DrevikEntity.h"
#include "models/Json.h"
#include "models/JsonValue.h"

namespace drevik::models {

// The signed-in user, as get_platform_user_info reports it.
struct DrevikUser : DrevikEntity {
    std::string email;
    JsonValue rawData;

    // "_id", "name" and "email" are required.
    static DrevikUser fromJson(const Json& json);
    // The record as received.
    Json toJson() const;
    // {_id: …, name: …, email: …}
    std::string toString() const;

    bool operator==(const DrevikUser&) const = default;
};

}  // namespace drevik::models
