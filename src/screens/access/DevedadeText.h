#pragma once

#include <QString>

#include <optional>
#include <string>

#include "models/DrevikRouteConstraint.h"
#include "models/UserRouteStatus.h"

namespace drevik::i18n {
class Translations;
}
namespace drevik::providers {
class InvisibleAccessProvider;
}

namespace drevik::screens {

// What the page says about the Devedade, the node whose address is the user's public address:
// two lines, the second followed in bold by the country.
struct DevedadeText {
    QString firstLine;
    QString secondLine;
    QString country;

    // The two lines as rich text, the country in bold after a blank.
    QString toRichText() const;
};

// The country shown for a Devedade: where the running route's node is (`connected`), else the
// country asked for, else the country of the address asked for, else "Automatic". `nodes` knows
// every node's country.
QString devedadeCountry(const models::DrevikNodeConstraint& asked,
                        const std::optional<std::string>& connected,
                        const providers::InvisibleAccessProvider& nodes,
                        const i18n::Translations& texts);

// A Devedade's lines: the public address and country while its route is active, the chosen
// target otherwise.
DevedadeText devedadeText(const models::DrevikNodeConstraint& asked, models::UserRouteStatus status,
                          const std::optional<std::string>& connected,
                          const providers::InvisibleAccessProvider& nodes,
                          const i18n::Translations& texts);

// The access route's Devedade country, as above.
QString shownDevedadeCountry(const providers::InvisibleAccessProvider& access,
                             const i18n::Translations& texts);

// The access route's Devedade lines, as above.
DevedadeText devedadeText(const providers::InvisibleAccessProvider& access,
                          const i18n::Translations& texts);

}  // namespace drevik::screens
