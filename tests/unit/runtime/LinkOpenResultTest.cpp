/*
 * Checks which text a user sees when a link does not open. A LinkOpenResult carries an error type
 * and internal details, and userFriendlyMessage picks a text by that type from the LinkTexts it is
 * given. The language is therefore decided by the caller, here through an adapter over the
 * catalogue.
 */
#include <gtest/gtest.h>

#include "i18n/Catalogue.h"
#include "runtime/LinkOpenResult.h"

using namespace drevik::runtime;

namespace {

// What the app hands the link handler: the catalogue's texts in a given language.
class CatalogueLinkTexts : public LinkTexts {
public:
    explicit CatalogueLinkTexts(drevik::i18n::AppLocale locale) : locale_(locale) {}
    QString noAppInstalledToHandleThisLink() const override {
        return texts().noAppInstalledToHandleThisLink();
    }
    QString couldNotOpenLink() const override { return texts().couldNotOpenLink(); }
    QString invalidUrlScheme() const override { return texts().invalidUrlScheme(); }
    QString failedToOpenLink() const override { return texts().failedToOpenLink(); }
    QString linksOfTypeSchemeAreNotOpened(const QString& scheme) const override {
        return texts().linksOfTypeSchemeAreNotOpened(scheme);
    }

private:
    // Looked up on each call, so the adapter keeps no state but the locale.
    drevik::i18n::Translations::InvisibleServicesTexts texts() const {
        return drevik::i18n::translationsFor(locale_).invisibleServices();
    }
    drevik::i18n::AppLocale locale_;
};

TEST(LinkOpenResultTest, UserFriendlyMessageFollowsTheErrorType) {
    const CatalogueLinkTexts english(drevik::i18n::AppLocale::en);
    struct Case {
        LinkOpenResult result;
        QString shown;
    };
    // The "ignored" detail must not show up in the message. An unknown type also hides its detail
    // ("Invalid port"), and a result with no type at all gets a different text from one whose type
    // is unknown.
    const Case cases[] = {
        {LinkOpenResult::failed(LinkErrorType::noAppInstalled, "ignored"),
         "No app installed to handle this link"},
        {LinkOpenResult::failed(LinkErrorType::platformError, "ignored"), "Could not open link"},
        {LinkOpenResult::failed(LinkErrorType::emptyScheme, "ignored"), "Invalid URL scheme"},
        {LinkOpenResult::failed(LinkErrorType::launchFailed, "ignored"), "Failed to open link"},
        {LinkOpenResult::refused("javascript"), "Links of type 'javascript' are not opened"},
        {LinkOpenResult::failed(LinkErrorType::unknown, "Invalid port"), "Could not open link"},
        {LinkOpenResult{false, std::nullopt, LinkErrorType::unknown, {}}, "Could not open link"},
        {LinkOpenResult{false, std::nullopt, std::nullopt, {}}, "Failed to open link"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.userFriendlyMessage(english), c.shown);
    }
}

TEST(LinkOpenResultTest, UserFriendlyMessageIsInTheCurrentLanguage) {
    const CatalogueLinkTexts german(drevik::i18n::AppLocale::de);
    const auto result = LinkOpenResult::failed(LinkErrorType::emptyScheme, "Invalid URL scheme");
    EXPECT_EQ(result.userFriendlyMessage(german),
              drevik::i18n::translationsFor(drevik::i18n::AppLocale::de)
                  .invisibleServices()
                  .invalidUrlScheme());
    // The stored detail equals the English text on purpose: a message that repeated it, or fell
    // back to English, would fail here.
    EXPECT_NE(result.userFriendlyMessage(german), "Invalid URL scheme");
    // The literal pins the German quotation marks around the inserted scheme.
    EXPECT_EQ(LinkOpenResult::refused("file").userFriendlyMessage(german),
              "Links vom Typ „file“ werden nicht geöffnet");
}

}  // namespace
