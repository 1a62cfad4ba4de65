#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include "models/DrevikPlatformRouteConstraint.h"
#include "models/OrderedMap.h"

namespace drevik::exchange {

// The platform's rules as a file: a JSON list of rule objects, as the platform page exports them
// and imports them again, also on another machine.
class RulesFile {
public:
    using Rule = models::DrevikPlatformRouteConstraint;

    // Every rule of the file, or why the file cannot be read as a whole: it is read completely
    // before anything is stored, so a broken file changes nothing. A route in the file belonged
    // to another run of the service and is dropped; keys are the storer's to give.
    static std::variant<std::vector<Rule>, QString> read(const QString& path);
    // The key an added rule gets: one above the largest stored, so no stored rule is written over.
    static int nextFreeKey(const models::OrderedMap<int, Rule>& rules);
    // Writes the rules, their routes included, whole or not at all; the reason when it could not.
    static std::optional<QString> write(const QString& path,
                                        const models::OrderedMap<int, Rule>& rules);
};

}  // namespace drevik::exchange
