// The upgrade card in both states, against the release lists drevikd-sim reports.
#include <chrono>

#include "ScreensFixture.h"
#include "components/kit/DVButton.h"
#include "providers/AuthProvider.h"
#include "screens/auth/AuthCard.h"
#include "screens/auth/AuthScreen.h"
#include "screens/auth/NeedToUpgradeCard.h"
#include "screens/frame/TopbarUserButton.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using providers::AuthStatus;

namespace {

// Boots the shell against a chosen release list and checks the upgrade card that takes the place
// of the sign-in card. bootWithRelease() sets the list before the boot, and a stored token has to
// be prepared earlier still. A newer release can be skipped, which leads to the sign-in card or,
// with a token, to the access page. An end-of-life release offers only the download.
class UpgradeCard : public test::ScreensSuite {
protected:
    screens::NeedToUpgradeCard* upgrade() { return shell().window.authScreen()->upgradeCard(); }
    void bootWithRelease(const char* release) {
        // The release must be in place before bootShell(), so that the shell already meets it
        // while starting.
        ASSERT_TRUE(sim().control().ok(QByteArray("release ") + release));
        bootShell();
        ASSERT_EQ(shell().route(), providers::ShellPage::signin);
        ASSERT_TRUE(upgrade()->isVisible());
        EXPECT_FALSE(card()->isVisible());
        EXPECT_EQ(test::screenReaderGaps(&shell().window), QStringList());
    }
};

TEST_F(UpgradeCard, NewerReleaseOffersToSkipToTheSignInCard) {
    bootWithRelease("newer");
    EXPECT_EQ(shell().context().auth().status(), AuthStatus::ignoreUpgrade);
    // Held by reference, so the status read after the click is the new one.
    const auto& auth = shell().context().auth();
    EXPECT_EQ(upgrade()->message(),
              QString("You are using Drevik ORLU version %1, but the latest version is %2. Please "
                      "upgrade the application.")
                  .arg(QString::fromStdString(auth.currentVersion()->tag),
                       QString::fromStdString(auth.latestVersion()->tag)));
    ASSERT_TRUE(upgrade()->skipButton()->isVisible());

    test::click(upgrade()->skipButton());
    EXPECT_EQ(auth.status(), AuthStatus::loggedOut);
    EXPECT_FALSE(upgrade()->isVisible());
    EXPECT_TRUE(card()->isVisible());
}

TEST_F(UpgradeCard, SkippingWithAStoredTokenGoesToTheAccessPage) {
    prepareService(true);
    bootWithRelease("newer");
    // Makes sure the token was found, since without one skipping leads to the sign-in card.
    ASSERT_TRUE(shell().context().auth().hasToken());
    test::click(upgrade()->skipButton());
    // Checked without a wait: skipping signs in within the click.
    EXPECT_EQ(shell().context().auth().status(), AuthStatus::loggedIn);
    EXPECT_EQ(shell().route(), models::ApplicationMode::invisibleAccess);
}

TEST_F(UpgradeCard, EndOfLifeHasOnlyTheDownload) {
    bootWithRelease("eol");
    EXPECT_EQ(shell().context().auth().status(), AuthStatus::mustUpgrade);
    EXPECT_FALSE(upgrade()->skipButton()->isVisible());
    ASSERT_TRUE(upgrade()->downloadButton()->isVisible());
    test::click(upgrade()->downloadButton());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(),
              QString::fromStdString(shell().context().auth().latestVersion()->url));
    // Opening the download leaves the shell where it was.
    EXPECT_EQ(shell().route(), providers::ShellPage::signin);
}

}  // namespace
