#pragma once

#include <QString>

#include <optional>
#include <string>

#include "models/DrevikNodeConstraint.h"
#include "models/NodeRole.h"

namespace drevik::i18n {
class Translations;
}
namespace drevik::providers {
class InvisibleAccessProvider;
}

namespace drevik::screens {

// How a hop reads on its selector in the access, platform and services node panels: what was
// asked for ("Automatic", a continent, a country, an address with its country) together with the
// node the running route uses there (`connected`), whose country `nodes` knows.
QString hopConstraintText(const models::DrevikNodeConstraint& asked,
                          const std::optional<std::string>& connected, models::NodeRole role,
                          const providers::InvisibleAccessProvider& nodes,
                          const i18n::Translations& texts);

}  // namespace drevik::screens
