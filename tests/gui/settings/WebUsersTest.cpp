// The local web users against drevikd-sim: the provider's sign-in over HTTP, the login page, and
// the users dialog with its checks, for an administrator and for a user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHttpServer>
#include <QLabel>
#include <QTest>

#include <chrono>

#include "../../integration/app/ShellSim.h"
#include "SettingsFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/ModalOverlay.h"
#include "link/RPCClient.h"
#include "providers/PasswordHash.h"
#include "providers/WebAuthenticationProvider.h"
#include "screens/webauth/AddWebUserForm.h"
#include "screens/webauth/ChangeWebPasswordForm.h"
#include "screens/webauth/WebAuthPage.h"
#include "screens/webauth/WebAuthenticationSettings.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using test::await;

namespace {

constexpr const char* kAdminPassword = test::ShellSimAccounts::kWebAdminPassword;
constexpr const char* kUserPassword = "carol-password-1";

// Every test starts from the same accounts: the simulator's "admin", and "carol" as an ordinary
// user. The helpers reach the service in two ways: web() signs in over HTTP as the client would,
// while rpc() arranges or reads the stored users directly, so a test can check what the service
// holds and not only what a dialog shows.
class WebUsersTest : public test::SettingsSuite {
protected:
    void SetUp() override {
        SettingsSuite::SetUp();
        useSimWebInterface();
        await(resetUsers(rpc()));
    }

    // Removes everyone but "admin" and stores "carol" again, so a "dave" left by one test or a
    // password carol changed in another does not carry over. The admin's own password is not reset
    // here, so a test that changes it must put it back.
    static QCoro::Task<void> resetUsers(link::RPCClient& rpc) {
        for (const auto& user : co_await rpc.getAllAuthUser()) {
            if (user.username != "admin") {
                co_await rpc.deleteAuthUser(user.username);
            }
        }
        // The link is given the hash and not the password; only web().login and the forms work
        // with the plain text. The final false makes carol an ordinary user, which the role label
        // "User" later confirms.
        co_await rpc.addAuthUser(
            {"carol", providers::hashPassword(kUserPassword).toStdString(), false});
    }

    providers::WebAuthenticationProvider& web() { return shell().context().webAuthentication(); }

    // Waits for the dialog to finish loading before handing it out, since its labels and rows are
    // read straight afterwards. The reference points at a child of the overlay, so it may be used
    // only while that overlay is open.
    screens::WebAuthenticationSettings& openUsers() {
        auto* overlay =
            screens::showAuthenticationSettingsDialog(&shell().window, shell().context());
        auto* dialog = overlay->findChild<screens::WebAuthenticationSettings*>();
        EXPECT_TRUE(test::waitUntil([&] { return dialog->isLoaded(); }, 10s));
        test::drainEvents();
        return *dialog;
    }

    // An empty string stands for "no notice yet", which is what submit() waits on.
    QString notice() {
        auto* label = shell().window.findChild<QLabel*>("webAuthNotice");
        return label ? label->text() : QString();
    }

    // Fills a form's fields and presses its submit button; answers the notice that follows.
    QString submit(components::DVButton* button) {
        // The previous notice may still be on screen. Taking its object name away hides it from
        // findChild, so the wait below ends on the new one. Without this, the second attempt on a
        // form could read "Please enter a username" again instead of "Please enter a password".
        if (auto* old = shell().window.findChild<QLabel*>("webAuthNotice")) {
            old->setObjectName(QString());
        }
        test::click(button);
        // The outcome of the wait is not checked here: after five seconds without a notice the
        // caller gets an empty string, and its comparison with the expected text fails.
        test::waitUntil([&] { return !notice().isEmpty(); }, 5s);
        return notice();
    }

    // Keeps the order in which the service lists the users. Callers compare whole vectors, so that
    // order is part of what they expect.
    std::vector<std::string> userNames() {
        std::vector<std::string> names;
        for (const auto& user : await(rpc().getAllAuthUser())) {
            names.push_back(user.username);
        }
        return names;
    }
};

TEST_F(WebUsersTest, SignInOverHttpAndItsRefusals) {
    struct Case {
        QString user;
        QString password;
        bool success;
        QString message;
    };
    // A wrong password and an unknown name must give the same text, so the message does not reveal
    // which names exist. The success comes first, so the two refusals run while the admin is
    // already signed in, and the session checks after the loop also show that a refused attempt
    // does not end it.
    const std::vector<Case> cases = {
        {"admin", kAdminPassword, true, ""},
        {"admin", "wrong-password", false, "Invalid username or password"},
        {"nobody", kAdminPassword, false, "Invalid username or password"},
    };
    for (const Case& c : cases) {
        const auto result = await(web().login(c.user, c.password));
        EXPECT_EQ(result.success, c.success) << c.user.toStdString();
        // A missing message and an empty one count as equal, so the successful case may answer
        // with either.
        EXPECT_EQ(result.message.value_or(""), c.message) << c.user.toStdString();
        EXPECT_FALSE(web().isLoading());
    }
    // The session is the signed-in user's, until it ends.
    await(web().loadAuthUserList());
    await(web().loadCurrentAuthUser());
    EXPECT_TRUE(web().isAuthenticated());
    EXPECT_EQ(web().username(), "admin");
    ASSERT_TRUE(web().currentUser().has_value());
    EXPECT_TRUE(web().currentUser()->isAdmin);
    await(web().logout());
    EXPECT_FALSE(web().isAuthenticated());
    // Asks the service again after the logout: if the session still lived there, this load would
    // bring the admin back.
    await(web().loadCurrentAuthUser());
    EXPECT_FALSE(web().isAuthenticated());
    EXPECT_EQ(web().username(), std::nullopt);
}

TEST_F(WebUsersTest, AnswersWithoutMessageOrJsonAndAddressesThatAreRefused) {
    // A web interface of the test's own, for the answers drevikd-sim never gives.
    QHttpServer server;
    server.route("/api/login", [](const QHttpServerRequest& request) {
        // The user name sent in the request picks the answer. "plain" gets a 502 with text that is
        // not JSON, which must read as a connection error; "json" gets a 403 with an empty object,
        // where the client has to supply the refusal text itself.
        const bool plain = request.body().contains("plain");
        return QHttpServerResponse(plain ? "text/plain" : "application/json",
                                   plain ? QByteArray("gateway down") : QByteArray("{}"),
                                   plain ? QHttpServerResponse::StatusCode::BadGateway
                                         : QHttpServerResponse::StatusCode::Forbidden);
    });
    // With no port given, the system picks a free one. A return of 0 means that listening failed.
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ASSERT_GT(port, 0);
    struct Case {
        QString address;
        QString user;
        QString message;
    };
    const QString local = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const std::vector<Case> cases = {
        {local, "json", "Invalid username or password"},
        {local, "plain", "Connection error. Please try again."},
        // Nothing listens there.
        {"http://127.0.0.1:1", "admin", "Connection error. Please try again."},
        // Passwords go to this computer, or over https.
        {"http://192.0.2.1:8080", "admin",
         "The web interface must be on this computer or use https"},
        {"ftp://127.0.0.1", "admin", "The web interface must be on this computer or use https"},
    };
    for (const Case& c : cases) {
        // The address is changed on the shared provider before each sign-in. The last two rows
        // must be turned down for the address itself: plain http to another host, and a scheme
        // other than http or https even though the host is this computer.
        web().setAddress(QUrl(c.address));
        const auto result = await(web().login(c.user, "some-password"));
        EXPECT_FALSE(result.success) << c.address.toStdString();
        EXPECT_EQ(result.message.value_or(""), c.message) << c.address.toStdString();
    }
    for (const auto& [address, allowed] :
         std::vector<std::pair<QString, bool>>{{"http://localhost:1", false},
                                               {"http://[::1]:80", true},
                                               {"http://127.0.0.2", true},
                                               {"https://web.example", true},
                                               {"http://web.example", false}}) {
        EXPECT_EQ(providers::WebAuthenticationProvider::isAllowedAddress(QUrl(address)), allowed)
            << address.toStdString();
    }
}

TEST_F(WebUsersTest, TheLoginPageShowsTheRefusalAndRunsItsActionOnSuccess) {
    screens::WebAuthPage page(shell().context());
    int successes = 0;
    page.setOnSuccess([&] { ++successes; });
    page.resize(600, 720);
    page.show();
    test::drainEvents();
    EXPECT_EQ(test::screenReaderGaps(&page), QStringList());
    page.usernameField()->setText("admin");
    page.passwordField()->setText("not-the-password");
    // The first attempt is sent with the Return key and the second with the button, so both ways
    // of submitting are covered.
    QTest::keyClick(page.passwordField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return !page.error().isEmpty(); }, 5s));
    EXPECT_EQ(page.error(), "Invalid username or password");
    EXPECT_EQ(successes, 0);

    // The blanks around the name must be dropped before it is sent, or this sign-in would be
    // refused.
    page.usernameField()->setText("  admin ");
    page.passwordField()->setText(kAdminPassword);
    test::click(page.loginButton());
    ASSERT_TRUE(test::waitUntil([&] { return successes == 1; }, 5s));
    // The refusal from the first attempt must not stay on the page after a success.
    EXPECT_TRUE(page.error().isEmpty());
    EXPECT_TRUE(web().isAuthenticated());
}

TEST_F(WebUsersTest, AnAdministratorManagesTheUsers) {
    // The sign-in comes before the dialog is opened, because the dialog shows what the signed-in
    // user may see.
    ASSERT_TRUE(await(web().login("admin", kAdminPassword)).success);
    auto& dialog = openUsers();
    EXPECT_EQ(dialog.currentUserName()->text(), "admin");
    EXPECT_EQ(dialog.currentRole()->text(), "Admin");
    ASSERT_TRUE(dialog.userManagement()->isVisibleTo(&dialog));
    EXPECT_NE(dialog.findChild<QLabel*>("youBadge"), nullptr);
    EXPECT_EQ(dialog.deleteButtonOf("admin"), nullptr) << "no delete on the signed-in row";
    ASSERT_NE(dialog.deleteButtonOf("carol"), nullptr);
    EXPECT_EQ(test::screenReaderGaps(topDialog()), QStringList());

    test::click(dialog.copyButtonOf("carol"));
    EXPECT_EQ(QApplication::clipboard()->text(), "carol");
    // Read without waiting, so the notice has to be there by the time the click returns.
    EXPECT_EQ(notice(), "Username copied to clipboard");

    // Adding: the checks in order, the dialog staying open until one passes.
    dialog.openAddUser();
    auto* form = topDialog()->findChild<screens::AddWebUserForm*>();
    ASSERT_NE(form, nullptr);
    struct Attempt {
        QString name, password, confirmation, notice;
    };
    // Each row gets one check further than the row before. "abcdefghijk" has 11 characters and is
    // too short, while "abcdefghijkl" has 12 and passes. "CAROL" collides with "carol", so names
    // are compared without regard to case, and " dave " is stored as "dave".
    const std::vector<Attempt> attempts = {
        {"", "", "", "Please enter a username"},
        {"dave", "", "", "Please enter a password"},
        {"dave", "abcdefghijkl", "abcdefghijkm", "Passwords do not match"},
        {"dave", "abcdefghijk", "abcdefghijk", "Password must be at least 12 characters long"},
        {"CAROL", "abcdefghijkl", "abcdefghijkl", "Username already exists"},
        {" dave ", "abcdefghijkl", "abcdefghijkl", "User dave added successfully!"},
    };
    // One form serves all the rows, since a refused attempt leaves it open. The last row closes
    // it, so the form pointer must not be used after the loop.
    for (const Attempt& attempt : attempts) {
        form->username()->setText(attempt.name);
        form->password()->setText(attempt.password);
        form->confirmation()->setText(attempt.confirmation);
        EXPECT_EQ(submit(form->submitButton()), attempt.notice);
    }
    test::drainEvents();
    EXPECT_EQ(topDialogName(), "webAuthenticationSettings") << "the form closed";
    EXPECT_EQ(userNames(), (std::vector<std::string>{"admin", "carol", "dave"}));
    // The service already has dave at this point, but the dialog's row for him may appear a little
    // later, hence the wait before his button is clicked.
    ASSERT_TRUE(test::waitUntil([&] { return dialog.deleteButtonOf("dave") != nullptr; }, 5s));

    // Deleting asks first; "Cancel" keeps the user.
    test::click(dialog.deleteButtonOf("dave"));
    ASSERT_EQ(topDialogName(), "confirmDelete");
    topDialog()->finish();
    test::drainEvents();
    // Asks the service itself, so a deletion the dialog had not shown would be noticed as well.
    EXPECT_EQ(userNames().size(), 3u);
    test::click(dialog.deleteButtonOf("dave"));
    EXPECT_EQ(submit(topDialog()->findChild<components::DVButton*>("confirmDeleteButton")),
              "User dave deleted");
    EXPECT_EQ(userNames(), (std::vector<std::string>{"admin", "carol"}));
    EXPECT_TRUE(test::waitUntil([&] { return dialog.deleteButtonOf("dave") == nullptr; }, 5s));
}

TEST_F(WebUsersTest, AUserSeesOnlyTheirCardAndChangesTheirPassword) {
    ASSERT_TRUE(await(web().login("carol", kUserPassword)).success);
    auto& dialog = openUsers();
    EXPECT_EQ(dialog.currentUserName()->text(), "carol");
    EXPECT_EQ(dialog.currentRole()->text(), "User");
    EXPECT_FALSE(dialog.userManagement()->isVisibleTo(&dialog));
    EXPECT_EQ(test::screenReaderGaps(topDialog()), QStringList());

    dialog.openChangePassword();
    auto* form = topDialog()->findChild<screens::ChangeWebPasswordForm*>();
    ASSERT_NE(form, nullptr);
    const QString fresh = "carol-password-2";
    struct Attempt {
        QString current, fresh, confirmation, notice;
    };
    // Rows two to four pass "x" as the current password and still get a message about the new one,
    // so the rules for the new password are applied before the current one is verified. Only the
    // sixth row, which meets all those rules, is refused for a wrong current password.
    const std::vector<Attempt> attempts = {
        {"", "", "", "Please enter your current password"},
        {"x", "", "", "Please enter a new password"},
        {"x", fresh, "other", "New passwords do not match"},
        {"x", "abcdefghijk", "abcdefghijk", "Password must be at least 12 characters long"},
        {kUserPassword, kUserPassword, kUserPassword,
         "New password must be different from current password"},
        {"not-carols-password", fresh, fresh, "Current password is incorrect"},
        {kUserPassword, fresh, fresh, "Password changed successfully!"},
    };
    for (const Attempt& attempt : attempts) {
        form->current()->setText(attempt.current);
        form->newPassword()->setText(attempt.fresh);
        form->confirmation()->setText(attempt.confirmation);
        EXPECT_EQ(submit(form->submitButton()), attempt.notice);
    }
    // The service now takes the new password.
    await(web().logout());
    // Both halves matter: the old password must be refused and the new one accepted. Carol keeps
    // the new password until the next SetUp stores her again.
    EXPECT_FALSE(await(web().login("carol", kUserPassword)).success);
    EXPECT_TRUE(await(web().login("carol", fresh)).success);
}

}  // namespace
