/*
 * Drives a LinkHandler against a shell script named xdg-open and checks what comes out at three
 * places: the returned LinkOpenResult, the addresses the script was started with, and the texts
 * that reach the alert sink. The fixture puts the script's directory first on PATH; the script
 * appends each call to a record file, and calls() turns that file back into addresses. The answer
 * has to be awaited before the record is read. Record and alerts both accumulate within a test, so
 * a test that checks several links one by one has to empty them in between.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "i18n/Catalogue.h"
#include "runtime/AlertSink.h"
#include "runtime/LinkHandler.h"
#include "support/AwaitTask.h"

using namespace drevik::runtime;

namespace {

// What the app supplies: the catalogue's English texts and a message bar that remembers.
class EnglishLinkTexts : public LinkTexts {
public:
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
    // The locale is fixed here, so the English wording the tests expect does not depend on the
    // language of the machine.
    static drevik::i18n::Translations::InvisibleServicesTexts texts() {
        return drevik::i18n::translationsFor(drevik::i18n::AppLocale::en).invisibleServices();
    }
};

class RecordingAlerts : public AlertSink {
public:
    // Appends instead of overwriting, so a test can tell one message from two.
    void showAlert(const QString& text) override { shown.push_back(text); }
    std::vector<QString> shown;
};

// An xdg-open first on PATH that writes down each call's arguments and, like the real one, exits
// non-zero when no application handles the address: here every address naming "nohandler".
class LinkHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        // Only the path is set here. The script creates the file at its first call, so a missing
        // file means that nothing was launched.
        record = bin.filePath("calls");
        QFile script(bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\n"
            "{ printf '%s' \"$#\"; for a in \"$@\"; do printf '\\t%s' \"$a\"; done;"
            " printf '\\n'; } >> '" +
            record.toLocal8Bit() +
            "'\n"
            "case \"$1\" in *nohandler*) exit 4;; esac\n"
            "exit 0\n");
        // Closing flushes the text to disk, and Linux refuses to execute a file that is still open
        // for writing.
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        previousPath = qgetenv("PATH");
        // The script's directory goes in front, so it is found before an xdg-open installed on the
        // machine; the rest of PATH stays usable.
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + previousPath);
        // Messages are expected only for a visible view, so every test starts with one that is
        // shown.
        view.show();
    }
    // The environment belongs to the whole process; without this, later tests would search a
    // temporary directory that is already deleted.
    void TearDown() override { qputenv("PATH", previousPath); }

    // The addresses xdg-open was called with, one call each; a call with other than exactly one
    // argument shows up as its whole argument list.
    std::vector<std::string> calls() const {
        QFile file(record);
        // No record means no launch, and that is an empty list, not an error. Tests rely on this
        // after they remove the file.
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        std::vector<std::string> result;
        for (const QString& line :
             QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split('\t');
            // A good line splits into exactly two fields, "1" and the address. A call with two
            // arguments gives three fields and comes back as "bad call: 2 ..." with its arguments,
            // so a comparison with the expected addresses fails and shows what was passed.
            result.push_back(
                (fields.size() == 2 && fields[0] == "1" ? fields[1] : "bad call: " + line)
                    .toStdString());
        }
        return result;
    }

    QTemporaryDir bin;
    QString record;
    QByteArray previousPath;
    EnglishLinkTexts texts;
    RecordingAlerts alerts;
    // Declared after texts and alerts: members are built in this order and destroyed in reverse,
    // so both exist for as long as the handler does.
    LinkHandler handler{texts, alerts};
    QWidget view;
};

TEST_F(LinkHandlerTest, TheAddressReachesTheDesktopHandlerUnchanged) {
    // The addresses carry parts that are easily changed on the way: percent escapes, an ampersand
    // and an apostrophe that a shell would interpret, a user name and a port. Each is opened with
    // the scheme set that admits it.
    const std::vector<std::pair<std::string, LinkSchemes>> links = {
        {"https://console.drevik.net/auth/signup", LinkSchemes::web()},
        {"mailto:support@drevik.net?subject=Report%20bug%20from%20ORLU&body=1.%20Open%20Drevik%0A2."
         "%20...%20(it's%20fine)",
         LinkSchemes::mail()},
        {"ssh://admin@10.21.0.7:2222", LinkSchemes::services()},
    };
    std::vector<std::string> urls;
    for (const auto& [url, schemes] : links) {
        urls.push_back(url);
        const LinkOpenResult result = drevik::test::await(
            handler.openWithFeedback(&view, QString::fromStdString(url), std::nullopt, schemes));
        EXPECT_TRUE(result.success) << url;
        EXPECT_FALSE(result.errorType.has_value());
    }
    // The record is not emptied inside the loop, so this one comparison also proves the order and
    // that each address was launched exactly once.
    EXPECT_EQ(calls(), urls);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(LinkHandlerTest, UnhandledNativeAddressFallsBackWithoutAMessage) {
    // The script exits with 4 for the first address and with 0 for the second, so both are
    // recorded and the result is that of the fallback.
    const LinkOpenResult result = drevik::test::await(
        handler.openWithFeedback(&view, "rdp://nohandler.svc/desk",
                                 QString("http://10.21.0.7:8080/portal"), LinkSchemes::services()));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(calls(), (std::vector<std::string>{"rdp://nohandler.svc/desk",
                                                 "http://10.21.0.7:8080/portal"}));
    EXPECT_TRUE(alerts.shown.empty());

    // A native address that is no URL at all (an rdp address without a host name) is not
    // launched; the fallback is.
    QFile::remove(record);
    const LinkOpenResult unparsable = drevik::test::await(
        handler.openWithFeedback(&view, "rdp://full%20address=s:10.21.0.7:3389",
                                 QString("http://10.21.0.7:8080/portal"), LinkSchemes::services()));
    EXPECT_TRUE(unparsable.success);
    EXPECT_EQ(calls(), (std::vector<std::string>{"http://10.21.0.7:8080/portal"}));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(LinkHandlerTest, FailuresComeBackAsResultsAndTheViewShowsTheirMessage) {
    // The field shown is the one alert expected, and launched lists the addresses the script must
    // have seen, in order.
    struct Case {
        QString url;
        std::optional<QString> fallback;
        LinkErrorType type;
        QString shown;
        std::vector<std::string> launched;
    };
    // The fallback decides the error type: without one, an unhandled address is noAppInstalled;
    // with one that fails or has no scheme, it is launchFailed. An address that itself has no
    // scheme ends the attempt at once, so even a good fallback is not launched.
    const Case cases[] = {
        {"https://nohandler.svc",
         std::nullopt,
         LinkErrorType::noAppInstalled,
         "No app installed to handle this link",
         {"https://nohandler.svc"}},
        // The fallback failing too is a failure, not a success.
        {"https://nohandler.svc",
         "https://nohandler.other",
         LinkErrorType::launchFailed,
         "Failed to open link",
         {"https://nohandler.svc", "https://nohandler.other"}},
        {"https://nohandler.svc",
         "console.drevik.net",
         LinkErrorType::launchFailed,
         "Failed to open link",
         {"https://nohandler.svc"}},
        {"console.drevik.net", std::nullopt, LinkErrorType::emptyScheme, "Invalid URL scheme", {}},
        {"console.drevik.net",
         "https://console.drevik.net",
         LinkErrorType::emptyScheme,
         "Invalid URL scheme",
         {}},
        {"", std::nullopt, LinkErrorType::emptyScheme, "Invalid URL scheme", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString() + " / " + c.fallback.value_or("-").toStdString());
        QFile::remove(record);
        alerts.shown.clear();
        const LinkOpenResult result =
            drevik::test::await(handler.openWithFeedback(&view, c.url, c.fallback));
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.errorType, c.type);
        EXPECT_EQ(calls(), c.launched);
        // Exactly one message, also when both the address and its fallback failed. The check is
        // fatal because the next line reads the first element.
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0], c.shown);
    }
    // openLink alone: the plain reasons, and no message bar.
    alerts.shown.clear();
    // openLink is static and is given neither the texts nor the alerts of the fixture, so its
    // reason can only be read from the result.
    const auto noScheme = drevik::test::await(LinkHandler::openLink("console.drevik.net"));
    EXPECT_EQ(noScheme.message, "Invalid URL scheme");
    const auto unhandled = drevik::test::await(LinkHandler::openLink("https://nohandler.svc"));
    EXPECT_EQ(unhandled.message, "No app installed to handle this link");
    EXPECT_TRUE(alerts.shown.empty());
}

// What a service's "Open" may launch: the network schemes services are reached with. Any other
// scheme, in the address or in its fallback, is refused by name and nothing reaches the desktop.
TEST_F(LinkHandlerTest, ServicesOpenOnlyNetworkSchemes) {
    struct Case {
        QString url;
        std::optional<QString> fallback;
        QString refused;  // empty: opened
    };
    // In the last two rows one address is acceptable and the other is not. The steam link is
    // refused although its fallback is https, and the ssh link is refused because its fallback is
    // a file, which shows that both are checked before anything is launched.
    const Case cases[] = {
        {"http://10.20.0.14:8080", std::nullopt, {}},
        {"https://10.20.0.11:8443/wiki", std::nullopt, {}},
        {"HTTPS://10.20.0.11/", std::nullopt, {}},
        {"ssh://git@10.20.0.12:22", QString("https://10.20.0.12"), {}},
        {"sftp://10.20.0.12/home", std::nullopt, {}},
        {"ftp://10.20.0.16/pub", std::nullopt, {}},
        {"rdp://10.20.0.13:3389", std::nullopt, {}},
        {"vnc://10.20.0.13:5900", std::nullopt, {}},
        {"smb://10.20.0.17/share", std::nullopt, {}},
        {"file:///etc/passwd", std::nullopt, "file"},
        {"javascript:alert(1)", std::nullopt, "javascript"},
        {"data:text/html,<script>alert(1)</script>", std::nullopt, "data"},
        {"mailto:someone@example.org", std::nullopt, "mailto"},
        {"steam://run/1", QString("https://10.20.0.11"), "steam"},
        {"ssh://git@10.20.0.12:22", QString("file:///tmp/x.desktop"), "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString() + " / " + c.fallback.value_or("-").toStdString());
        QFile::remove(record);
        alerts.shown.clear();
        const LinkOpenResult result = drevik::test::await(
            handler.openWithFeedback(&view, c.url, c.fallback, LinkSchemes::services()));
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(result.success);
            // Schemes are case-insensitive; the address goes out with its scheme in lower case.
            EXPECT_EQ(calls(), std::vector<std::string>{c.url.toLower().toStdString()});
            EXPECT_TRUE(alerts.shown.empty());
            continue;
        }
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.errorType, LinkErrorType::schemeNotAllowed);
        EXPECT_TRUE(calls().empty());
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0], "Links of type '" + c.refused + "' are not opened");
    }
    // The web pages the app opens itself take the web's schemes only.
    QFile::remove(record);
    // The same scheme was accepted above with LinkSchemes::services(); here no set is passed, so
    // the default applies.
    const auto shell = drevik::test::await(LinkHandler::openLink("ssh://10.20.0.12"));
    EXPECT_EQ(shell.errorType, LinkErrorType::schemeNotAllowed);
    EXPECT_TRUE(calls().empty());
}

TEST_F(LinkHandlerTest, TextThatIsNoAddressFailsWithItsReasonAndLaunchesNothing) {
    // The port is not a number, so the text cannot be parsed as a URL. That is reported as
    // unknown, apart from the emptyScheme of an address without a scheme.
    const LinkOpenResult result =
        drevik::test::await(handler.openWithFeedback(&view, "http://drevik.net:port/"));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.errorType, LinkErrorType::unknown);
    ASSERT_TRUE(result.message.has_value());
    EXPECT_FALSE(result.message->isEmpty());
    // The parser's reason is for the log; the message bar says it in the catalogue's words.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], "Could not open link");
    EXPECT_TRUE(calls().empty());
}

TEST_F(LinkHandlerTest, NoDesktopHandlerAtAllIsNoAppInstalled) {
    // The QTemporaryDir is a temporary object that removes its directory at the end of this
    // statement, so PATH names a place that no longer exists and no xdg-open can be found.
    qputenv("PATH", QTemporaryDir().path().toLocal8Bit());
    const LinkOpenResult result =
        drevik::test::await(LinkHandler::openLink("https://console.drevik.net"));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.errorType, LinkErrorType::noAppInstalled);
}

TEST_F(LinkHandlerTest, NoMessageForAViewThatIsHiddenOrGoneByTheTimeTheAnswerComes) {
    view.hide();
    auto hidden = drevik::test::await(handler.openWithFeedback(&view, "https://nohandler.svc"));
    EXPECT_FALSE(hidden.success);

    auto gone = std::make_unique<QWidget>();
    gone->show();
    // The handler is still waiting for xdg-open when the view is destroyed.
    auto pending = handler.openWithFeedback(gone.get(), "https://nohandler.svc");
    gone.reset();
    auto result = drevik::test::await(std::move(pending));
    // Losing the view costs only the message; the caller still gets the full result.
    EXPECT_EQ(result.errorType, LinkErrorType::noAppInstalled);
    // Nothing cleared the alerts in between, so this covers the hidden view and the destroyed one.
    EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace
