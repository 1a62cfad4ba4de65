/*
 * Takes the client through a sign-in with a second factor, two password changes and a reboot while
 * its log is captured, then searches the log for each secret that was used. The helpers compute
 * the one-time code from the shared key, so the service gets one it did not supply. The log must
 * also contain the names of the requests, since an empty log would pass the search without proving
 * anything.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QMessageAuthenticationCode>

#include "ServiceState.h"
#include "ShellHarness.h"
#include "ShellSim.h"
#include "link/RPCClient.h"
#include "providers/AuthProvider.h"
#include "providers/PasswordHash.h"
#include "support/AwaitTask.h"
#include "unit/models/LogCapture.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

// RFC 6238 (HMAC-SHA-1, 30 s, 6 digits), computed here so the code does not come from the
// service under test.
QString totp(const QByteArray& key, qint64 unixSeconds) {
    // The counter is the number of 30-second steps as eight bytes, highest byte first. At second
    // 59 the step is 1, so only the last byte is set, to 1.
    QByteArray counter(8, '\0');
    quint64 step = static_cast<quint64>(unixSeconds) / 30;
    for (int i = 7; i >= 0; --i, step >>= 8) {
        counter[i] = static_cast<char>(step & 0xff);
    }
    const QByteArray mac = QMessageAuthenticationCode::hash(counter, key, QCryptographicHash::Sha1);
    // The low four bits give an offset from 0 to 15. The digest has 20 bytes, so the four bytes
    // read from there end at index 18 at most.
    const int offset = mac.back() & 0xf;
    // The 0x7f mask drops the top bit, and the 0xff masks undo the sign extension of a negative
    // char.
    const quint32 value = ((mac[offset] & 0x7fu) << 24) | ((mac[offset + 1] & 0xffu) << 16) |
                          ((mac[offset + 2] & 0xffu) << 8) | (mac[offset + 3] & 0xffu);
    // Leading zeros belong to the code: 1234 becomes "001234".
    return QString::number(value % 1000000).rightJustified(6, '0');
}

// Collects five bits per character and emits a byte once eight are there; bits left at the end are
// dropped. "MY" gives 12 and 24, together 408 in ten bits, and 408 >> 2 is 102, the letter "f".
// The text must be upper case and without padding, as indexOf finds nothing else.
QByteArray base32(const QString& text) {
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        buffer = (buffer << 5) | static_cast<quint32>(alphabet.indexOf(c));
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out.append(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

// A full sign-in with a second factor, as the sign-in card runs it, then the web users with
// their hashes and a change of password.
QCoro::Task<std::string> signInWithSecondFactor(link::RPCClient& rpc, std::string code,
                                                std::string oldHash, std::string newHash) {
    co_await test::stopEveryRoute(rpc);
    co_await test::signOutOfPlatform(rpc);
    const link::PlatformSigninResponse first = co_await rpc.userSignin(
        test::ShellSimAccounts::kMfaEmail, test::ShellSimAccounts::kMfaPassword);
    if (!first.mfaId) {
        // Without a second factor no code would be sent, and the search for it in the log would
        // mean nothing.
        throw std::runtime_error("no second factor asked for");
    }
    co_await rpc.userResponseMFA(*first.mfaId, code);
    co_await rpc.getAllAuthUser();
    co_await rpc.changeAuthUserPassword("admin", oldHash, newHash);
    // Changes the password back, so the admin account ends as it began while both hashes have
    // crossed the link.
    co_await rpc.changeAuthUserPassword("admin", newHash, oldHash);
    const auto token = co_await rpc.getToken();
    co_return token.value_or(std::string());
}

}  // namespace

TEST(SecretsInLogTest, NoSecretReachesTheClientsLogDuringSignInAndBoot) {
    test::ShellSim sim;
    ASSERT_TRUE(sim.start());
    // Capturing starts before the client exists, so its first lines are searched too.
    test::LogCapture log;
    test::ShellHarness shell;
    shell.boot();
    ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));

    const QString code =
        totp(base32(test::ShellSimAccounts::kTotpSecret), QDateTime::currentSecsSinceEpoch());
    const QString oldHash = providers::hashPassword(test::ShellSimAccounts::kWebAdminPassword);
    const QString newHash = providers::hashPassword("shell-new-admin-Pd8e");
    const std::string token = test::await(signInWithSecondFactor(
        shell.drevik.rpc(), code.toStdString(), oldHash.toStdString(), newHash.toStdString()));
    ASSERT_FALSE(token.empty());
    // The sign-in went over the bare link, so the provider has to load the user before it knows of
    // it.
    EXPECT_TRUE(test::await(shell.context().auth().reloadUser()));

    shell.drevik.reboot();
    ASSERT_TRUE(test::waitUntil(
        [&] { return shell.route() == models::ApplicationMode::invisibleAccess; }, 15s));

    // The log saw the sign-in: the requests are there, their secrets are not.
    EXPECT_GT(log.count("do_platform_user_login"), 0u);
    EXPECT_GT(log.count("do_platform_user_response_mfa"), 0u);
    EXPECT_GT(log.count("get_token"), 0u);
    const std::vector<std::string> secrets = {test::ShellSimAccounts::kMfaPassword,
                                              code.toStdString(),
                                              token,
                                              oldHash.toStdString(),
                                              newHash.toStdString(),
                                              test::ShellSimAccounts::kTotpSecret};
    for (const std::string& secret : secrets) {
        EXPECT_EQ(log.count(secret), 0u) << "logged: " << secret;
    }
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
