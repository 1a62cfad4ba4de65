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

private:
    static drevik::i18n::Translations::InvisibleServicesTexts texts() {
        return drevik::i18n::translationsFor(drevik::i18n::AppLocale::en).invisibleServices();
    }
};

class RecordingAlerts : public AlertSink {
public:
    void showAlert(const QString& text) override { shown.push_back(text); }
    std::vector<QString> shown;
};

// An xdg-open first on PATH that writes down each call's arguments and, like the real one, exits
// non-zero when no application handles the address: here every address of the scheme "nohandler".
class LinkHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        record = bin.filePath("calls");
        QFile script(bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\n"
            "{ printf '%s' \"$#\"; for a in \"$@\"; do printf '\\t%s' \"$a\"; done;"
            " printf '\\n'; } >> '" +
            record.toLocal8Bit() +
            "'\n"
            "case \"$1\" in nohandler:*) exit 4;; esac\n"
            "exit 0\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        previousPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + previousPath);
        view.show();
    }
    void TearDown() override { qputenv("PATH", previousPath); }

    // The addresses xdg-open was called with, one call each; a call with other than exactly one
    // argument shows up as its whole argument list.
    std::vector<std::string> calls() const {
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        std::vector<std::string> result;
        for (const QString& line :
             QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split('\t');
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
    LinkHandler handler{texts, alerts};
    QWidget view;
};

TEST_F(LinkHandlerTest, TheAddressReachesTheDesktopHandlerUnchanged) {
    const std::vector<std::string> urls = {
        "https://console.drevik.net/auth/signup",
        "mailto:support@drevik.net?subject=Report%20bug%20from%20ORLU&body=1.%20Open%20Drevik%0A2."
        "%20...%20(it's%20fine)",
        "ssh://admin@10.21.0.7:2222",
    };
    for (const std::string& url : urls) {
        const LinkOpenResult result =
            drevik::test::await(handler.openWithFeedback(&view, QString::fromStdString(url)));
        EXPECT_TRUE(result.success) << url;
        EXPECT_FALSE(result.errorType.has_value());
    }
    EXPECT_EQ(calls(), urls);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(LinkHandlerTest, UnhandledNativeAddressFallsBackWithoutAMessage) {
    const LinkOpenResult result = drevik::test::await(handler.openWithFeedback(
        &view, "nohandler://svc/desk", QString("http://10.21.0.7:8080/portal")));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"nohandler://svc/desk", "http://10.21.0.7:8080/portal"}));
    EXPECT_TRUE(alerts.shown.empty());

    // A native address that is no URL at all (an rdp address without a host name) is not
    // launched; the fallback is.
    QFile::remove(record);
    const LinkOpenResult unparsable = drevik::test::await(handler.openWithFeedback(
        &view, "rdp://full%20address=s:10.21.0.7:3389", QString("http://10.21.0.7:8080/portal")));
    EXPECT_TRUE(unparsable.success);
    EXPECT_EQ(calls(), (std::vector<std::string>{"http://10.21.0.7:8080/portal"}));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(LinkHandlerTest, FailuresComeBackAsResultsAndTheViewShowsTheirMessage) {
    struct Case {
        QString url;
        std::optional<QString> fallback;
        LinkErrorType type;
        QString shown;
        std::vector<std::string> launched;
    };
    const Case cases[] = {
        {"nohandler://svc",
         std::nullopt,
         LinkErrorType::noAppInstalled,
         "No app installed to handle this link",
         {"nohandler://svc"}},
        // The fallback failing too is a failure, not a success.
        {"nohandler://svc",
         "nohandler://other",
         LinkErrorType::launchFailed,
         "Failed to open link",
         {"nohandler://svc", "nohandler://other"}},
        {"nohandler://svc",
         "console.drevik.net",
         LinkErrorType::launchFailed,
         "Failed to open link",
         {"nohandler://svc"}},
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
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0], c.shown);
    }
    // openLink alone: the plain reasons, and no message bar.
    alerts.shown.clear();
    const auto noScheme = drevik::test::await(LinkHandler::openLink("console.drevik.net"));
    EXPECT_EQ(noScheme.message, "Invalid URL scheme");
    const auto unhandled = drevik::test::await(LinkHandler::openLink("nohandler://svc"));
    EXPECT_EQ(unhandled.message, "No app installed to handle this link");
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(LinkHandlerTest, TextThatIsNoAddressFailsWithItsReasonAndLaunchesNothing) {
    const LinkOpenResult result =
        drevik::test::await(handler.openWithFeedback(&view, "http://drevik.net:port/"));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.errorType, LinkErrorType::unknown);
    ASSERT_TRUE(result.message.has_value());
    EXPECT_FALSE(result.message->isEmpty());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], *result.message);
    EXPECT_TRUE(calls().empty());
}

TEST_F(LinkHandlerTest, NoDesktopHandlerAtAllIsNoAppInstalled) {
    qputenv("PATH", QTemporaryDir().path().toLocal8Bit());
    const LinkOpenResult result =
        drevik::test::await(LinkHandler::openLink("https://console.drevik.net"));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.errorType, LinkErrorType::noAppInstalled);
}

TEST_F(LinkHandlerTest, NoMessageForAViewThatIsHiddenOrGoneByTheTimeTheAnswerComes) {
    view.hide();
    auto hidden = drevik::test::await(handler.openWithFeedback(&view, "nohandler://svc"));
    EXPECT_FALSE(hidden.success);

    auto gone = std::make_unique<QWidget>();
    gone->show();
    // The handler is still waiting for xdg-open when the view is destroyed.
    auto pending = handler.openWithFeedback(gone.get(), "nohandler://svc");
    gone.reset();
    auto result = drevik::test::await(std::move(pending));
    EXPECT_EQ(result.errorType, LinkErrorType::noAppInstalled);
    EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace
