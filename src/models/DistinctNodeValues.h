#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "models/DrevikNode.h"

namespace drevik::models {

// The distinct values of one field of the nodes (country, continent), in the order they first
// appear, since the lists offered to the user follow the service's order.
inline std::vector<std::string> distinctValues(const std::vector<DrevikNode>& nodes,
                                               std::string DrevikNode::*field) {
    std::vector<std::string> values;
    std::unordered_set<std::string> seen;
    for (const DrevikNode& node : nodes) {
        const std::string& value = node.*field;
        if (seen.insert(value).second) {
            values.push_back(value);
        }
    }
    return values;
}

}  // namespace drevik::models
