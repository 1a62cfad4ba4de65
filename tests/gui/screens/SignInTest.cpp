// The sign-in card against drevikd-sim: each way in end to end, the failures a person meets, and
// what a screen reader hears on each form.
#include <QAccessible>
#include <QTest>

#include <chrono>

#include "ScreensFixture.h"
#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/SelectDialog.h"
#include "link/RPCClient.h"
#include "providers/AuthProvider.h"
#include "providers/SignInFlows.h"
#include "screens/auth/AuthCard.h"
#include "screens/auth/AuthScreen.h"
#include "screens/auth/LandingPageLayout.h"
#include "screens/frame/DVTopbar.h"
#include "screens/frame/FooterLink.h"
#include "screens/frame/LayoutCentered.h"
#include "screens/frame/MainView.h"
#include "screens/frame/TopbarUserButton.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using screens::LoginState;
using test::ShellSimAccounts;

namespace {

// Drives the sign-in card with simulated typing and clicks in a booted shell, and compares what
// the card shows with the shell's route and the auth provider's status. SetUp boots the shell and
// checks that the card is in view, so each test begins on the sign-in page. The service answers
// asynchronously: a test submits a form, waits with signedInOnAccessPage() or idle(), and only
// then reads the outcome. Pages meant for the browser are read from the `opened` list.
class SignIn : public test::ScreensSuite {
protected:
    void SetUp() override {
        ScreensSuite::SetUp();
        bootShell();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to type
        // into a card that isn't shown.
        ASSERT_EQ(shell().route(), providers::ShellPage::signin);
        ASSERT_TRUE(card()->isVisible());
    }

    bool signedInOnAccessPage() {
        // Gives up after 15 seconds and returns false, so callers assert the result before they
        // look at the signed-in state.
        return test::waitUntil(
            [this] { return shell().route() == models::ApplicationMode::invisibleAccess; }, 15s);
    }
    QString userShown() { return shell().window.mainView()->topbar()->userName(); }

    void signInWithPassword(const QString& email, const QString& password) {
        // Returns straight after the click, before the answer is awaited, so a caller can still
        // look at the busy card.
        test::typeInto(card()->emailField(), email);
        test::typeInto(card()->passwordField(), password);
        test::click(card()->primaryButton(LoginState::password));
    }
    bool idle() {
        // The end of the busy state says nothing about success, since a refusal ends it too.
        // Callers check the error and the form next.
        return test::waitUntil([this] { return !card()->isBusy(); }, 15s);
    }
};

TEST_F(SignIn, ByPasswordLandsOnTheAccessPageWithTheUsersName) {
    // "User" is what the top bar shows with nobody signed in. The check after the sign-in compares
    // against it.
    EXPECT_EQ(userShown(), "User") << "nobody is signed in yet";
    signInWithPassword(ShellSimAccounts::kDemoEmail, ShellSimAccounts::kDemoPassword);
    // There is no wait between the click and this check, so the card has to turn busy as part of
    // the click itself.
    EXPECT_TRUE(card()->isBusy());
    EXPECT_TRUE(card()->primaryButton(LoginState::password)->isSpinnerTurning());
    ASSERT_TRUE(signedInOnAccessPage());
    EXPECT_EQ(shell().context().auth().status(), providers::AuthStatus::loggedIn);
    EXPECT_EQ(shell().window.currentPage(), shell().window.mainView());
    EXPECT_NE(userShown(), "User");
    // An empty name would also differ from "User", so the comparison above is not enough alone.
    EXPECT_FALSE(userShown().isEmpty());
}

TEST_F(SignIn, WrongPasswordKeepsBothFieldsAndTypingClearsTheMessage) {
    signInWithPassword(ShellSimAccounts::kDemoEmail, "not-the-password");
    ASSERT_TRUE(idle());
    EXPECT_EQ(card()->error(), "Incorrect email or password.");
    EXPECT_EQ(card()->emailField()->text(), ShellSimAccounts::kDemoEmail);
    EXPECT_EQ(card()->passwordField()->text(), "not-the-password");
    EXPECT_EQ(card()->loginState(), LoginState::password);
    EXPECT_EQ(shell().route(), providers::ShellPage::signin);

    // One typed character is enough to clear the message; the form isn't submitted again.
    test::typeInto(card()->passwordField(), "x");
    EXPECT_TRUE(card()->error().isEmpty());
}

TEST_F(SignIn, PasswordAndCodeWithAWrongCodeFirst) {
    // Enter in the password field submits the form.
    test::typeInto(card()->emailField(), ShellSimAccounts::kMfaEmail);
    test::typeInto(card()->passwordField(), ShellSimAccounts::kMfaPassword);
    QTest::keyClick(card()->passwordField()->editor(), Qt::Key_Return);
    // Waits for the code form instead of using idle(), because a refused password would end the
    // busy state as well.
    ASSERT_TRUE(test::waitUntil([this] { return card()->loginState() == LoginState::mfa; }, 15s));
    EXPECT_FALSE(card()->isBusy());
    EXPECT_TRUE(card()->error().isEmpty());
    EXPECT_EQ(test::screenReaderGaps(&shell().window), QStringList());

    // The field takes digits only; a code one off the right one is wrong.
    test::typeInto(card()->codeField(), "ab");
    EXPECT_TRUE(card()->codeField()->text().isEmpty());
    // Adding half the range modulo 1000000 can never give the same code back. 123456 becomes
    // 623456, and 500042 becomes 1000042, then 42, which is padded to "000042" so that it still
    // has six digits.
    const QString wrong = QString::number((test::currentTotpCode().toInt() + 500000) % 1000000)
                              .rightJustified(6, '0');
    test::typeInto(card()->codeField(), wrong);
    test::click(card()->primaryButton(LoginState::mfa));
    ASSERT_TRUE(idle());
    EXPECT_EQ(card()->error(), "Invalid code. Please try again");
    // A wrong code leaves the person on the code form, so the password need not be entered again.
    EXPECT_EQ(card()->loginState(), LoginState::mfa);

    // Empties the field first, so that nothing of the wrong code can be part of the next one.
    card()->codeField()->setText({});
    // The code is computed again here, because a time-based code may have changed since the wrong
    // one was derived from it.
    test::typeInto(card()->codeField(), test::currentTotpCode());
    QTest::keyClick(card()->codeField()->editor(), Qt::Key_Return);
    ASSERT_TRUE(signedInOnAccessPage());
    EXPECT_EQ(shell().context().auth().status(), providers::AuthStatus::loggedIn);
}

TEST_F(SignIn, SingleSignOnThroughTheServicesPage) {
    test::click(card()->singleSignOnLink());
    ASSERT_EQ(card()->loginState(), LoginState::sso);
    test::typeInto(card()->ssoEmailField(), "sso@drevik.example");
    QTest::keyClick(card()->ssoEmailField()->editor(), Qt::Key_Return);
    // The address turns up in `opened` only after the service has answered, hence the wait before
    // it is used.
    ASSERT_TRUE(test::waitUntil([this] { return !opened.isEmpty(); }, 15s));
    EXPECT_TRUE(card()->isBusy());
    // While the card waits for the browser its back link reads "Cancel"; once cancelled it reads
    // "Login with a password" again.
    EXPECT_EQ(card()->backLink(LoginState::sso)->label(), "Cancel");

    // What the person does in the browser.
    ASSERT_EQ(test::httpPost(opened.last() + "/continue"), 200);
    // Nothing more is clicked in the card after the browser step, so the card has to notice the
    // finished sign-in by itself.
    ASSERT_TRUE(signedInOnAccessPage());
    EXPECT_EQ(shell().context().auth().status(), providers::AuthStatus::loggedIn);
}

TEST_F(SignIn, SingleSignOnRefusedForAnAccountWithoutIt) {
    test::click(card()->singleSignOnLink());
    test::typeInto(card()->ssoEmailField(), ShellSimAccounts::kDemoEmail);
    test::click(card()->primaryButton(LoginState::sso));
    ASSERT_TRUE(idle());
    EXPECT_EQ(card()->error(), "Your email is not configured to use SSO");
    EXPECT_EQ(card()->loginState(), LoginState::sso);
    // The refusal comes before any page is opened, so the person is not sent to the browser in
    // vain.
    EXPECT_TRUE(opened.isEmpty());
    // Typing in the single sign-on e-mail keeps the message.
    test::typeInto(card()->ssoEmailField(), "x");
    EXPECT_FALSE(card()->error().isEmpty());
}

TEST_F(SignIn, CancelEndsTheSingleSignOnWaitBeforeItsNextQuestion) {
    test::click(card()->singleSignOnLink());
    test::typeInto(card()->ssoEmailField(), "sso@drevik.example");
    test::click(card()->primaryButton(LoginState::sso));
    // Cancelling before the page has opened would not prove anything about a wait that is already
    // running.
    ASSERT_TRUE(test::waitUntil([this] { return !opened.isEmpty(); }, 15s));

    test::click(card()->backLink(LoginState::sso));
    // Cancel takes effect at once: the form, the busy state and the message are checked without
    // waiting.
    EXPECT_EQ(card()->loginState(), LoginState::password);
    EXPECT_FALSE(card()->isBusy());
    EXPECT_TRUE(card()->error().isEmpty());
    EXPECT_EQ(card()->backLink(LoginState::sso)->label(), "Login with a password");

    // The person finishes in the browser after all; a wait still running would now collect the
    // token on its next question and sign in.
    ASSERT_EQ(test::httpPost(opened.last() + "/continue"), 200);
    // The card is no longer busy after Cancel, but the wait behind it may end later. Checking the
    // route before it has ended could miss a late sign-in.
    ASSERT_TRUE(test::waitUntil([this] { return !card()->isWaitingForSso(); }, 15s));
    test::drainEvents();
    EXPECT_EQ(shell().route(), providers::ShellPage::signin);
    // Asks the service itself, so a token that was collected without a change of page would be
    // noticed too.
    EXPECT_FALSE(test::await(shell().drevik.rpc().getToken()).has_value());
}

TEST_F(SignIn, BlankTokenAsksForOneWithoutAskingTheService) {
    test::click(card()->tokenLink());
    ASSERT_EQ(card()->loginState(), LoginState::token);
    // Any request would now fail differently.
    ASSERT_TRUE(sim().control().ok(R"(fail set_token sdk {"code":3030,"message":"refused"})"));
    // Three spaces are not an empty string, so this needs the card to disregard blanks when it
    // judges the token.
    test::typeInto(card()->tokenField(), "   ");
    test::click(card()->primaryButton(LoginState::token));
    // No request means no wait: the answer is there at once.
    EXPECT_FALSE(card()->isBusy());
    EXPECT_EQ(card()->error(), "Please enter a valid token.");
    // Lets pending events run and looks again: a request sent after all could replace the message
    // with another one.
    test::drainEvents();
    EXPECT_EQ(card()->error(), "Please enter a valid token.");
}

TEST_F(SignIn, TokenTheServiceRefusesThenTheDevicesToken) {
    test::click(card()->tokenLink());
    test::typeInto(card()->tokenField(), "usrNoSuchToken");
    test::click(card()->primaryButton(LoginState::token));
    ASSERT_TRUE(idle());
    EXPECT_EQ(card()->error(), "Invalid token. Please try again");
    EXPECT_EQ(card()->loginState(), LoginState::token);

    // The blanks around the token must not spoil it, as may happen with a pasted one. Setting the
    // text from code clears the message just as typing does.
    card()->tokenField()->setText("  " + QString::fromStdString(ShellSimAccounts::deviceToken()) +
                                  " ");
    EXPECT_TRUE(card()->error().isEmpty());
    QTest::keyClick(card()->tokenField()->editor(), Qt::Key_Return);
    ASSERT_TRUE(signedInOnAccessPage());
    EXPECT_EQ(userShown(), "Demo Workstation");
}

TEST_F(SignIn, FormLinksAndOutsidePages) {
    test::click(card()->tokenLink());
    test::click(card()->generateTokenLink());
    test::click(card()->backLink(LoginState::token));
    EXPECT_EQ(card()->loginState(), LoginState::password);
    test::click(card()->signUpLink());
    test::click(card()->forgotPasswordLink());
    // The list follows the click order: token page, sign-up, forgotten password. The back link in
    // between adds nothing to it.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[0].startsWith("https://") &&
                opened[0].endsWith("/dashboard/profile/devices"));
    EXPECT_TRUE(opened[1].endsWith("/auth/signup"));
    EXPECT_TRUE(opened[2].endsWith("/auth/forgot-password"));
}

TEST_F(SignIn, ScreenReadersHearEachFormAndTheEyeSaysWhatItDoes) {
    EXPECT_EQ(test::screenReaderGaps(&shell().window), QStringList());
    // Reads the name through the accessibility interface, which is where a screen reader gets it,
    // and not from the widget's own properties.
    const auto spokenName = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    components::DVIconButton* eye = card()->passwordField()->eyeButton();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(spokenName(card()->passwordField()->editor()), "Password");
    EXPECT_EQ(spokenName(eye), "Show password");
    test::click(eye);
    // The eye's name tells what the next click does, so with the password in view it has to read
    // "Hide password".
    ASSERT_FALSE(card()->passwordField()->isObscured());
    EXPECT_EQ(spokenName(eye), "Hide password");

    // The language changes while the password is in view, so the new name must fit both the
    // language and the present state.
    shell().locale.setLocaleRaw(u"de");
    test::drainEvents();
    EXPECT_EQ(spokenName(eye), "Passwort verbergen");
    test::click(eye);
    EXPECT_EQ(spokenName(eye), "Passwort anzeigen");
    shell().locale.setLocaleRaw(u"en");
    test::drainEvents();

    for (components::DVButton* link : {card()->singleSignOnLink(), card()->tokenLink()}) {
        test::click(link);
        test::drainEvents();
        SCOPED_TRACE(spokenName(link).toStdString());
        EXPECT_EQ(test::screenReaderGaps(&shell().window), QStringList());
        // Both links are on the password form, so each round has to return there before the next
        // link can be clicked.
        test::click(card()->backLink(card()->loginState()));
    }
}

TEST_F(SignIn, ChangingTheLanguageRedrawsTheOpenCard) {
    // Keeps the pointer to compare later: a card built anew for the other language would fail the
    // identity check.
    screens::AuthCard* open = card();
    test::typeInto(open->emailField(), "kept@drevik.example");
    auto* landing = shell().window.authScreen()->landingLayout();
    test::click(landing->frame()->languageLink());
    auto* dialog = shell().window.findChild<components::SelectDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The second row is taken to be German, and the expected texts below depend on that.
    components::ChoiceRow* deutsch = dialog->rows().at(1);
    test::click(deutsch);
    test::drainEvents();

    // A separate set of German texts, independent of the language the shell is using, so the
    // expected labels don't come from the widgets under test.
    const auto german = i18n::Translations(i18n::AppLocale::de);
    EXPECT_EQ(card(), open) << "the card stays, with what was typed";
    EXPECT_EQ(open->emailField()->text(), "kept@drevik.example");
    EXPECT_EQ(open->emailField()->label(), german.landingPage().yourEmail());
    EXPECT_EQ(open->primaryButton(LoginState::password)->label(), german.landingPage().login());
    EXPECT_EQ(landing->frame()->languageLink()->text(), german.common().changeLanguage());
    // If both languages used the same word, the label check above would pass without any redraw.
    EXPECT_NE(german.landingPage().login(), QString("Login")) << "German differs from English";
    shell().locale.setLocaleRaw(u"en");
}

}  // namespace
