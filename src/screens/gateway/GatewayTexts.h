#pragma once

#include <QString>

#include "screens/access/DevedadeText.h"

namespace drevik::i18n {
class Translations;
}
namespace drevik::providers {
class BrellocProvider;
class InvisibleAccessProvider;
}  // namespace drevik::providers

namespace drevik::screens {

// The country shown for the gateway's Devedade: its route's, else the one asked for, else the
// country of the address asked for, else "Automatic".
QString gatewayDevedadeCountry(const providers::BrellocProvider& gateway,
                               const providers::InvisibleAccessProvider& access,
                               const i18n::Translations& texts);
// The public address and country while the gateway's route is active, the chosen target
// otherwise.
DevedadeText gatewayDevedadeText(const providers::BrellocProvider& gateway,
                                 const providers::InvisibleAccessProvider& access,
                                 const i18n::Translations& texts);
// "Selected data source:" and, in bold, the router's traffic when chosen and the data source.
QString dataSourceLine(const providers::BrellocProvider& gateway, const i18n::Translations& texts);

}  // namespace drevik::screens
