#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/DrevikNode.h"
#include "models/DrevikRoute.h"
#include "models/DrevikRouteConstraint.h"
#include "models/NodeRole.h"
#include "models/UserRouteStatus.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::screens::anonymisationServiceTexts {

// The nodes a text looks addresses up in: the role's pool (the current node's country) and every
// node (a constrained address's country).
struct NodeLookup {
    std::function<const std::vector<models::DrevikNode>&(models::NodeRole)> pool;
    std::function<models::DrevikNode(const std::string&)> byAddress;
};

// A service id as the Route Id column shows it: longer than four characters, "..." and its last
// four.
QString shortId(const std::string& id);

// The status column's text: as elsewhere, but a route waiting for its next retry reads
// "Retrying".
QString statusText(const i18n::Translations& texts, models::UserRouteStatus status);

// The tunnel column: four indented lines (Pu1, Pu2, Ps1 for the master, Ps2 for the slave), each
// the position's constraint or, while the route runs, the address it uses now.
QString tunnelText(const i18n::Translations& texts, const models::DrevikRouteConstraint& tunnel,
                   const std::optional<models::DrevikRoute>& route, const NodeLookup& nodes);

// The privacy column: five indented lines, the constraints alone.
QString privacyText(const i18n::Translations& texts, const models::DrevikRouteConstraint& privacy,
                    const NodeLookup& nodes);

}  // namespace drevik::screens::anonymisationServiceTexts
