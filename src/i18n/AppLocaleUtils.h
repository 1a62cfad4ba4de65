#pragma once

#include <QList>
#include <QLocale>
#include <QStringView>

#include "i18n/AppLocale.h"

namespace drevik::i18n {

struct AppLocaleUtils {
    // The five locales as the toolkit's locales, in AppLocale order.
    static QList<QLocale> supportedLocales();

    // The operating system's preferred locale matched against ours; English when none matches.
    static AppLocale findDeviceLocale();
    static AppLocale matchDeviceLocale(const QLocale& deviceLocale);

    // A language tag such as "de", "fr-CA", "zh_Hant_TW" matched against ours: language, script
    // and region must all agree, else the one locale with the tag's language is chosen, else
    // English. Anything that is not a tag of that form selects English.
    static AppLocale matchLanguageTag(QStringView tag);
};

}  // namespace drevik::i18n
