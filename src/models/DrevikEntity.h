#pragma once

#include <string>

namespace drevik::models {

// Who is signed in: a user or a device.
struct DrevikEntity {
    std::string id;  // "_id"
    std::string name;

    bool operator==(const DrevikEntity&) const = default;
};

}  // namespace drevik::models
