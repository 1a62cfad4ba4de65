/*
 * Pins how language tags and device locales are turned into one of the app's locales, and how
 * those locales are listed and named. Matching is lenient about what follows the language but
 * strict about the form of the tag, and whatever it cannot place becomes English. Converting a
 * bare language code is a separate, exact operation that can come back with nothing.
 */
#include <gtest/gtest.h>

#include "i18n/AppLocale.h"
#include "i18n/AppLocaleUtils.h"

namespace drevik::i18n {
namespace {

struct TagCase {
    const char* tag;
    AppLocale expected;
};

TEST(LocaleMatching, LanguageTagsSelectTheLocaleOfTheirLanguageOrEnglish) {
    // The accepted rows show the form: a lower-case language, then optionally a script such as
    // Latn and a region in capitals or digits, joined by a hyphen or underscore. The whole tag has
    // to fit, so a leading space or a trailing line break is enough to give English.
    const TagCase cases[] = {
        {"de", AppLocale::de},
        {"en", AppLocale::en},
        {"es", AppLocale::es},
        {"it", AppLocale::it},
        {"fr-CA", AppLocale::fr},
        {"fr_FR", AppLocale::fr},
        {"de-AT", AppLocale::de},
        {"es-419", AppLocale::es},
        {"de-Latn-CH", AppLocale::de},
        {"it_Latn", AppLocale::it},
        {"pt", AppLocale::en},
        {"pt-BR", AppLocale::en},
        {"deu", AppLocale::en},  // three letters are a tag, but no locale of ours
        {"", AppLocale::en},
        // Not of the tag's form: English, whatever language it seems to name.
        {"DE", AppLocale::en},
        {"fr-ca", AppLocale::en},
        {"German", AppLocale::en},
        {"de-", AppLocale::en},
        {"de-DE-x", AppLocale::en},
        {"de-DE.UTF-8", AppLocale::en},
        {" de", AppLocale::en},
        {"de\n", AppLocale::en},
        {"d", AppLocale::en},
        {"C", AppLocale::en},
    };
    for (const TagCase& c : cases) {
        EXPECT_EQ(AppLocaleUtils::matchLanguageTag(QString::fromUtf8(c.tag)), c.expected)
            << "tag \"" << c.tag << "\"";
    }
}

TEST(LocaleMatching, DeviceLocaleMatchesByItsPreferredLanguage) {
    // The country plays no part in the choice: Swiss German selects German just as Canadian French
    // selects French.
    EXPECT_EQ(AppLocaleUtils::matchDeviceLocale(QLocale(QLocale::German, QLocale::Switzerland)),
              AppLocale::de);
    EXPECT_EQ(AppLocaleUtils::matchDeviceLocale(QLocale(QLocale::French, QLocale::Canada)),
              AppLocale::fr);
    EXPECT_EQ(AppLocaleUtils::matchDeviceLocale(QLocale(QLocale::Italian, QLocale::Italy)),
              AppLocale::it);
    EXPECT_EQ(AppLocaleUtils::matchDeviceLocale(QLocale(QLocale::Portuguese, QLocale::Brazil)),
              AppLocale::en);
    // The C locale names no language the app has, so it ends in English.
    EXPECT_EQ(AppLocaleUtils::matchDeviceLocale(QLocale::c()), AppLocale::en);
}

TEST(LocaleMatching, SupportedLocalesFollowTheEnumerationOrder) {
    QStringList languages;
    for (const QLocale& locale : AppLocaleUtils::supportedLocales()) {
        languages.append(QLocale::languageToCode(locale.language()));
    }
    EXPECT_EQ(languages, QStringList({"en", "de", "es", "fr", "it"}));
}

TEST(LocaleMatching, DisplayNamesAreInTheirOwnLanguage) {
    QStringList names;
    QStringList codes;
    for (const AppLocale locale : kAppLocales) {
        names.append(localeDisplayName(locale));
        codes.append(languageCode(locale));
        // Going from locale to code and back must give the same locale, for each of them.
        EXPECT_EQ(appLocaleFromLanguageCode(languageCode(locale)), locale);
    }
    EXPECT_EQ(names, QStringList({"English", "Deutsch", QString::fromUtf8("Español"),
                                  QString::fromUtf8("Français"), "Italiano"}));
    EXPECT_EQ(codes, QStringList({"en", "de", "es", "fr", "it"}));
    EXPECT_EQ(languageDisplayName(u"fr"), QString::fromUtf8("Français"));
    // A code without a locale is returned unchanged as its own display name.
    EXPECT_EQ(languageDisplayName(u"pt"), "pt");
    // No region is accepted here, whereas matchLanguageTag turns the same "fr-CA" into French.
    EXPECT_EQ(appLocaleFromLanguageCode(u"fr-CA"), std::nullopt);
}

}  // namespace
}  // namespace drevik::i18n
