#pragma once

#include <QString>
#include <QStringList>

namespace drevik::i18n {
class Translations;
}

namespace drevik::screens {

// Refresh periods and ports are stored and sent as "Off", "Auto", "5m", "443": the two words are
// shown in the current language, the amounts as they are. What is chosen stays the stored value.
QString choiceText(const i18n::Translations& texts, const QString& value);
QStringList choiceTexts(const i18n::Translations& texts, const QStringList& values);

}  // namespace drevik::screens
