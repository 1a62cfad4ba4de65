#pragma once

#include <functional>

#include "i18n/Translations.h"

class QObject;

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::components {

// Sets a view's texts now and again whenever the language changes, for as long as `context`
// lives: how every view redraws its texts without being reopened.
void bindTexts(const i18n::LocaleSettings& settings, QObject* context,
               std::function<void(const i18n::Translations&)> apply);

}  // namespace drevik::components
