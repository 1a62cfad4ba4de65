/*
 * Checks that the texts of Qt itself follow the app's locale settings. ToolkitTranslations listens
 * to a LocaleSettings object, swaps the installed translation on each change and takes it away
 * when destroyed. The tests observe this from outside, by asking Qt for a button text of its own.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include "CoreApplication.h"
#include "i18n/LocaleSettings.h"
#include "i18n/ToolkitTranslations.h"

namespace drevik::i18n {
namespace {

QString toolkitCancel() {
    // translate returns the source text when no installed translator knows it, so "Cancel" also
    // stands for no translation at all.
    return QCoreApplication::translate("QProgressDialog", "Cancel");
}

TEST(ToolkitTranslations, FollowTheLocaleAndReplaceTheTranslationBefore) {
    test::ensureCoreApplication();
    // The later checks depend on Qt's own files, so the test stops here if they are absent.
    ASSERT_TRUE(QDir(ToolkitTranslations::defaultTranslationsDirectory())
                    .exists(QStringLiteral("qtbase_de.qm")))
        << "the toolkit's translations are not installed";
    LocaleSettings settings;
    {
        // The block ends the follower's life while the settings live on, so its clean-up can be
        // checked afterwards.
        ToolkitTranslations toolkit(settings);
        EXPECT_EQ(toolkit.installedLanguage(), "");
        EXPECT_EQ(toolkitCancel(), "Cancel");

        settings.setLocaleRaw(u"de-CH");
        EXPECT_EQ(toolkit.installedLanguage(), "de");
        EXPECT_EQ(toolkitCancel(), "Abbrechen");
        EXPECT_EQ(QLocale().language(), QLocale::German);

        settings.setLocaleRaw(u"it");
        EXPECT_EQ(toolkit.installedLanguage(), "it");
        EXPECT_EQ(toolkitCancel(), "Annulla");  // the German one is gone, not shadowed

        settings.setLocaleRaw(u"en");
        EXPECT_EQ(toolkit.installedLanguage(), "");
        EXPECT_EQ(toolkitCancel(), "Cancel");
        EXPECT_EQ(QLocale().language(), QLocale::English);

        settings.setLocaleRaw(u"es");
        EXPECT_EQ(toolkitCancel(), "Cancelar");
    }
    // Gone with its owner.
    EXPECT_EQ(toolkitCancel(), "Cancel");
}

TEST(ToolkitTranslations, StartsInTheCurrentLocaleAndFallsBackToEnglishWithoutFiles) {
    test::ensureCoreApplication();
    LocaleSettings settings;
    settings.setLocaleRaw(u"fr");
    // French was set before this object existed, so it must read the current locale itself and not
    // wait for a signal.
    ToolkitTranslations toolkit(settings);
    EXPECT_EQ(toolkitCancel(), "Annuler");

    ToolkitTranslations nowhere(settings, nullptr, QStringLiteral("/nonexistent/translations"));
    EXPECT_FALSE(nowhere.apply(AppLocale::de));
    EXPECT_EQ(nowhere.installedLanguage(), "");
    EXPECT_EQ(toolkitCancel(), "Annuler");  // the other follower is untouched
}

}  // namespace
}  // namespace drevik::i18n
