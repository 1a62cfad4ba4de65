#pragma once

#include <QString>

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

// The country shown for the Devedade: the running route's, else the one asked for, else the
// country of the address asked for, else "Automatic".
QString shownDevedadeCountry(const providers::InvisibleAccessProvider& access,
                             const i18n::Translations& texts);

// The public address and country while the route is active, the chosen target otherwise.
DevedadeText devedadeText(const providers::InvisibleAccessProvider& access,
                          const i18n::Translations& texts);

}  // namespace drevik::screens
