#pragma once

#include <nlohmann/json_fwd.hpp>

namespace drevik::models {

// Keeps key order (the wire fixes key orders) and tells integers from floats.
using Json = nlohmann::ordered_json;

}  // namespace drevik::models
