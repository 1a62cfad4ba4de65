// Renders every screen reached so far to PNG files under the build tree
// (screens/app/<name>_<width>x<height>.png) for review by eye, at the window's two usual sizes,
// against drevikd-sim. Each picture is checked for having been drawn at all.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

#include "ScreensFixture.h"
#include "components/kit/ChangeLanguageDialog.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "providers/GlobalProvider.h"
#include "screens/auth/AuthCard.h"
#include "screens/auth/AuthScreen.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVTopbar.h"
#include "screens/frame/LayoutCentered.h"
#include "screens/frame/MainView.h"
#include "screens/frame/TopbarMenu.h"
#include "screens/frame/TopbarUserButton.h"
#include "support/AwaitTask.h"
#include "support/ReviewPictures.h"

using namespace drevik;
using namespace std::chrono_literals;
using screens::LoginState;
using test::ShellSimAccounts;

namespace {

const QList<QSize>& kSizes = drevik::test::kReviewSizes;

QString outputDirectory() {
    return drevik::test::reviewPictureDirectory("app");
}

// Lets layouts settle and short animations (a label moving onto the outline) finish; this only
// affects what the pictures show.
void settle() {
    // Unlike a plain sleep, qWait() keeps the event loop running, without which neither layouts
    // nor animations would move on.
    QTest::qWait(300);
}

// The window as it looks now, with any pop-up menu drawn where it sits on the screen.
QImage windowPicture(QWidget* window, QWidget* popup) {
    QImage image = window->grab().toImage();
    // A pop-up is a top-level window of its own and so is missing from the window's grab. A null
    // or hidden one leaves the picture as it is.
    if (popup && popup->isVisible()) {
        QPainter painter(&image);
        // The difference of the two screen positions is the place inside the window: with the
        // window at (100, 50) and the menu at (540, 110) it is painted at (440, 60).
        painter.drawPixmap(popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()),
                           popup->grab());
    }
    return image;
}

// The landing screens' picture is drawn on a worker thread; a picture for review shows it.
void waitForBackgrounds(QWidget* window) {
    for (auto* frame : window->findChildren<screens::LayoutCentered*>()) {
        // Frames that already have their picture are skipped, because no further signal may come
        // from them and the wait would run into its time limit.
        if (frame->isVisible() && !frame->hasBackground()) {
            QSignalSpy ready(frame, &screens::LayoutCentered::backgroundReady);
            ASSERT_TRUE(ready.wait(10000));
        }
    }
}

// Settling comes first because a layout change may still resize a frame, and a new size needs a
// new picture. The background is then waited for at the final size.
void saveShot(QWidget* window, const QString& name, QWidget* popup = nullptr) {
    settle();
    waitForBackgrounds(window);
    test::saveReviewPicture(windowPicture(window, popup), outputDirectory(), name, window->size());
}

class ScreensShots : public test::ScreensSuite, public ::testing::WithParamInterface<QSize> {
protected:
    // Runs once for the suite and not before each test, so the pictures of one test are not
    // removed by the next. It hides the base's static function of the same name, which therefore
    // has to be called explicitly.
    static void SetUpTestSuite() {
        ScreensSuite::SetUpTestSuite();
        test::clearReviewPictures(outputDirectory());
    }

    QWidget* window() { return &shell().window; }
    // Lands on the sign-in page only because SetUp() leaves the service with nobody signed in.
    void signInForm() {
        bootShell(GetParam());
        ASSERT_EQ(shell().route(), providers::ShellPage::signin);
    }
};

TEST_P(ScreensShots, LoadingAndError) {
    // Built directly and never booted, so it stays on the loading screen, and the error text is
    // stored by hand.
    test::ShellHarness unbooted;
    unbooted.window.resize(GetParam());
    saveShot(&unbooted.window, "loading");
    unbooted.context().global().setStatus(
        unbooted.locale.translations().error().cannotConnectToDrevikdService() + "\n\n" +
        unbooted.locale.translations().error().pleaseCheckTheDrevikWindowsServiceRuns());
    saveShot(&unbooted.window, "loading_error");
}

TEST_P(ScreensShots, Upgrade) {
    ASSERT_TRUE(sim().control().ok("release newer"));
    bootShell(GetParam());
    saveShot(window(), "upgrade_skip");
    ASSERT_TRUE(sim().control().ok("release eol"));
    // The client is booted again so that it starts against the changed release. window() is called
    // anew for each picture, since the earlier window went with its shell.
    bootShell(GetParam());
    saveShot(window(), "upgrade_must");
}

TEST_P(ScreensShots, SignInForms) {
    signInForm();
    saveShot(window(), "signin_password");
    test::typeInto(card()->emailField(), ShellSimAccounts::kDemoEmail);
    test::typeInto(card()->passwordField(), "wrong");
    test::click(card()->primaryButton(LoginState::password));
    ASSERT_TRUE(test::waitUntil([this] { return !card()->isBusy(); }, 10s));
    saveShot(window(), "signin_password_error");

    // setText() replaces what is in the fields, whereas typing would add to the address and the
    // wrong password already there.
    card()->emailField()->setText(ShellSimAccounts::kMfaEmail);
    card()->passwordField()->setText(ShellSimAccounts::kMfaPassword);
    test::click(card()->primaryButton(LoginState::password));
    ASSERT_TRUE(test::waitUntil([this] { return card()->loginState() == LoginState::mfa; }, 10s));
    saveShot(window(), "signin_mfa");
    test::typeInto(card()->codeField(), "000000");
    test::click(card()->primaryButton(LoginState::mfa));
    ASSERT_TRUE(test::waitUntil([this] { return !card()->isBusy(); }, 10s));
    saveShot(window(), "signin_mfa_error");
}

TEST_P(ScreensShots, SingleSignOnAndToken) {
    signInForm();
    test::click(card()->singleSignOnLink());
    test::typeInto(card()->ssoEmailField(), "sso@drevik.example");
    saveShot(window(), "signin_sso");
    test::click(card()->primaryButton(LoginState::sso));
    // The recorded address marks the moment at which the client has handed over to the browser,
    // which is the state the waiting picture is meant to show.
    ASSERT_TRUE(test::waitUntil([this] { return !opened.isEmpty(); }, 10s));
    saveShot(window(), "signin_sso_waiting");
    test::click(card()->backLink(LoginState::sso));

    test::click(card()->tokenLink());
    saveShot(window(), "signin_token");
    // Pressed with nothing typed into the form, and no service answer is waited for: the error
    // only has the settling time of saveShot() to appear.
    test::click(card()->primaryButton(LoginState::token));
    saveShot(window(), "signin_token_error");
}

TEST_P(ScreensShots, LanguageDialogOverSignIn) {
    signInForm();
    components::showChangeLanguageDialog(window(), shell().locale);
    saveShot(window(), "signin_language_dialog");
}

TEST_P(ScreensShots, MainFrame) {
    prepareService(true, true);
    bootShell(GetParam());
    ASSERT_EQ(shell().route(), models::ApplicationMode::invisibleAccess);
    // The route was started before the client, which has to learn of it first; a picture taken
    // earlier could show the frame as disconnected.
    ASSERT_TRUE(
        test::waitUntil([this] { return shell().context().global().isAnyRouteActive(); }, 10s));
    saveShot(window(), "main");
    screens::DVTopbar* topbar = shell().window.mainView()->topbar();
    test::click(topbar->userButton());
    ASSERT_NE(topbar->menu(), nullptr);
    saveShot(window(), "main_menu", topbar->menu());
    topbar->menu()->close();

    // The callback is empty because no choice is made here; the dialog is only drawn and then
    // closed.
    components::showSelectDialog(
        window(), [](int) {}, {"Any node", "Continent", "Country", "Node address"}, "Pu1", 2);
    saveShot(window(), "main_list_dialog");
    shell().window.closeDialogsAboveRoot();

    // findChildren() also returns nested widgets, so which one is last depends on how the side bar
    // is built up.
    test::click(shell().window.mainView()->sidebar()->findChildren<QWidget*>().last());
    saveShot(window(), "main_alert");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreensShots, ::testing::ValuesIn(kSizes),
    [](const ::testing::TestParamInfo<QSize>& info) {
        // The result becomes part of the test's name, for example "600x720" for a size of 600 by
        // 720. Such names must be unique, so the list of sizes may not hold one twice.
        return QString("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
    });

}  // namespace
