/*
 * Drives the locale settings through switches and start-up and records every change signal. A raw
 * tag is matched to a locale, that locale becomes current, the signal goes out if it differs from
 * the one before, and translations() then gives texts in the new language.
 */
#include <gtest/gtest.h>

#include <vector>

#include "i18n/LocaleSettings.h"

namespace drevik::i18n {
namespace {

class LocaleSettingsTest : public ::testing::Test {
protected:
    // Connected before the test body runs, so the list holds every change from the first. Each
    // test gets its own fixture and starts with an empty list.
    LocaleSettingsTest() {
        QObject::connect(&settings, &LocaleSettings::localeChanged,
                         [this](AppLocale locale) { changes.push_back(locale); });
    }

    LocaleSettings settings;
    std::vector<AppLocale> changes;
};

TEST_F(LocaleSettingsTest, SignalsEachChangeOnceAndTheTextsFollow) {
    EXPECT_EQ(settings.currentLocale(), AppLocale::en);
    EXPECT_EQ(settings.translations().common().cancel(), "Cancel");

    EXPECT_EQ(settings.setLocaleRaw(u"fr-CA"), AppLocale::fr);
    EXPECT_EQ(settings.currentLocale(), AppLocale::fr);
    EXPECT_EQ(settings.translations().common().cancel(), "Annuler");

    settings.setLocaleRaw(u"fr");  // already French: nothing to redraw
    settings.setLocaleRaw(u"de_DE");
    EXPECT_EQ(settings.translations().common().cancel(), "Abbrechen");
    settings.setLocaleRaw(u"pt");

    // Four calls, three signals: "fr" after "fr-CA" leads to the same locale and adds nothing.
    EXPECT_EQ(changes, std::vector<AppLocale>({AppLocale::fr, AppLocale::de, AppLocale::en}));
    EXPECT_EQ(settings.currentLocale(), AppLocale::en);
}

TEST_F(LocaleSettingsTest, AStoredLanguageWinsOverTheDeviceEvenWhenItIsUnusable) {
    EXPECT_EQ(settings.applyStartLocale(QString("it")), AppLocale::it);
    EXPECT_EQ(settings.applyStartLocale(QString("")), AppLocale::en);
    settings.setLocaleRaw(u"es");
    // Spanish is current at this point, so the result shows that an unusable stored language leads
    // to English and does not keep the locale in use.
    EXPECT_EQ(settings.applyStartLocale(QString("Klingon")), AppLocale::en);
    EXPECT_EQ(settings.applyStartLocale(QString("de-AT")), AppLocale::de);
    EXPECT_EQ(changes, std::vector<AppLocale>({AppLocale::it, AppLocale::en, AppLocale::es,
                                               AppLocale::en, AppLocale::de}));
}

TEST_F(LocaleSettingsTest, KeysALanguageLacksReadInEnglishAfterASwitch) {
    settings.setLocaleRaw(u"fr");
    const auto french = settings.translations().anonymisationPlatform();
    EXPECT_EQ(french.retryingInSeconds(5), "Retrying in 5s");
    EXPECT_EQ(french.retrying(), "Retrying");
    // Proves that French texts are in use, so the English ones above come from the fallback and
    // not from a switch that failed.
    EXPECT_NE(french.stopRoutes(), "Stop Routes");

    settings.setLocaleRaw(u"de");
    EXPECT_EQ(settings.translations().anonymisationPlatform().status(), "Status");
    EXPECT_EQ(settings.translations().common().skipForNow(), "Skip for now");
}

}  // namespace
}  // namespace drevik::i18n
