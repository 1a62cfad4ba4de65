// The loading screen before and after the boot has stored a status text.
#include "ScreensFixture.h"
#include "providers/GlobalProvider.h"
#include "screens/auth/LandingPageLayout.h"
#include "screens/auth/LoadingScreen.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;

namespace {

using LoadingScreen = test::ScreensSuite;

TEST_F(LoadingScreen, ShowsOnlyTheSpinnerUntilTheBootStoresAText) {
    test::ShellHarness unbooted;
    screens::LoadingScreen* screen = unbooted.window.loadingScreen();
    ASSERT_EQ(unbooted.window.currentPage(), screen);
    EXPECT_TRUE(screen->isSpinnerShown());
    EXPECT_TRUE(screen->shownText().isEmpty());
    // Before the version check there is no version to name.
    EXPECT_EQ(screen->landingLayout()->versionText(), "Version ...");

    unbooted.context().global().setStatus(QString("Cannot connect to drevikd service"));
    EXPECT_FALSE(screen->isSpinnerShown());
    EXPECT_EQ(screen->shownText(), "Error: Cannot connect to drevikd service");
    EXPECT_EQ(test::screenReaderGaps(&unbooted.window), QStringList());

    unbooted.context().global().setStatus(std::nullopt);
    EXPECT_TRUE(screen->isSpinnerShown());
    EXPECT_TRUE(screen->shownText().isEmpty());
}

}  // namespace
