#pragma once

#include <QString>

#include "models/ActionLogEnums.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::providers {

// The action as the logs show it, in the current language.
QString actionText(const i18n::Translations& texts, models::LogAction action);

}  // namespace drevik::providers
