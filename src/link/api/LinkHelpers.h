#pragma once

#include <string>
#include <vector>

#include "models/Json.h"

namespace drevik::link {

// Declared with its values in link/core/ServiceEvents.h.
enum class ConsumptionThreshold;

// Each item of a JSON list in its text form (a string as itself, 3 as "3").
std::vector<std::string> listDynamicToListString(const models::Json& list);

// An IPv4 text in one of the private ranges 10/8, 172.16/12 or 192.168/16. False for the empty
// text and for anything but four dot-separated pieces; a piece that is not an integer throws
// std::invalid_argument. Pieces are not checked against 0–255.
bool isPrivateIp(const std::string& text);

// Upper-cases first; anything that is none of the five thresholds is normal.
ConsumptionThreshold thresholdFromString(const std::string& text);

}  // namespace drevik::link
