/*
 * Translates the stored words "Off" and "Auto" for display and passes other values through. The
 * match is exact and case-sensitive, so "off" would be shown unchanged.
 */
#include "screens/common/ChoiceText.h"

#include "i18n/Translations.h"

namespace drevik::screens {

QString choiceText(const i18n::Translations& texts, const QString& value) {
    if (value == QLatin1String("Off")) {
        return texts.common().off();
    }
    if (value == QLatin1String("Auto")) {
        return texts.common().autoSetting();
    }
    return value;
}

QStringList choiceTexts(const i18n::Translations& texts, const QStringList& values) {
    QStringList shown;
    shown.reserve(values.size());
    // Order and count are kept, so an index into the shown texts also selects the stored value.
    for (const QString& value : values) {
        shown.append(choiceText(texts, value));
    }
    return shown;
}

}  // namespace drevik::screens
