// The application logs dialog against drevikd-sim: its three states, the log scrolled to its end,
// copy, reload, the e-mail and the redacted report saved to a file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fstream>
#include <utility>
#include <vector>

#include "SettingsFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/ModalOverlay.h"
#include "runtime/log/LogFile.h"
#include "screens/common/ScreenLinks.h"
#include "screens/settings/LogsDialog.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using screens::LogsState;

namespace {

// Opens the logs dialog on a service log fetched through the simulator and checks what it shows,
// copies, mails and saves. The fetch is asynchronous, so a test calls open(), waits for settled()
// and only then presses buttons. The client's part of the report comes from a temporary directory
// holding one log line with a known password and addresses, which the tests look for in the
// output. Mail links end up in opened_ instead of a mail program, and TearDown lifts the faults
// and delays a test has set.
class LogsDialogTest : public test::SettingsSuite {
protected:
    void SetUp() override {
        // The base goes first, because the links below are built on its shell.
        SettingsSuite::SetUp();
        links_ = std::make_unique<screens::ScreenLinks>(shell().locale, shell().window);
        // Replaces the real opener, so a press records the address and starts no program.
        links_->setOpener([this](const QString& url) { opened_.append(url); });
        // The client's own log, with a secret the report must leave out.
        std::ofstream(clientLogs_.filePath("drevik-orlu.log").toStdString())
            << "[D]  web login {\"password\": \"hunter2-hunter2\"} from 203.0.113.7 and 85.1.2.3\n";
    }
    void TearDown() override {
        ASSERT_TRUE(sim().control().ok("clear-faults"));
        // The failing-fetch test sets this fault without a count, so it does not run out and is
        // switched off by name.
        ASSERT_TRUE(sim().control().ok("fail get_log off"));
        SettingsSuite::TearDown();
    }

    screens::LogsDialogContent& open() {
        components::ModalOverlay* overlay =
            screens::showLogsDialog(&shell().window, shell().context(), *links_);
        auto* content = overlay->findChild<screens::LogsDialogContent*>();
        // Makes the report read the log written in SetUp, not one from the machine the test runs
        // on.
        content->setClientLogDirectory(clientLogs_.path());
        return *content;
    }
    // True for an error as well as for a loaded log, so a failed fetch ends the wait at once and
    // the test can then check which state it got.
    static bool settled(const screens::LogsDialogContent& logs) {
        return logs.state() != LogsState::loading;
    }

    QTemporaryDir clientLogs_;
    std::unique_ptr<screens::ScreenLinks> links_;
    QStringList opened_;
};

TEST_F(LogsDialogTest, ShowsTheServiceLogScrolledToItsEndAndSendsTheReportByEmail) {
    auto& logs = open();
    EXPECT_EQ(logs.state(), LogsState::loading);
    ASSERT_TRUE(test::waitUntil([&] { return settled(logs); }, 10s));
    ASSERT_EQ(logs.state(), LogsState::loaded);
    EXPECT_FALSE(logs.logText().isEmpty());
    EXPECT_EQ(logs.logView()->toPlainText(), logs.logText());
    QScrollBar* bar = logs.logView()->verticalScrollBar();
    // A maximum above 0 is required because a log that fits the view would have both values at 0
    // and pass without any scrolling.
    EXPECT_TRUE(
        test::waitUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }, 3s));
    EXPECT_EQ(test::screenReaderGaps(topDialog()), QStringList());

    test::click(logs.sendButton());
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_.front().startsWith("mailto:"));
    // The subject is percent-encoded, each space as %20, as a mailto address needs.
    EXPECT_TRUE(opened_.front().contains("?subject=Report%20bug%20from%20ORLU&body="));
    EXPECT_TRUE(opened_.front().contains("drevikd-sim")) << "the service's platform text";
}

TEST_F(LogsDialogTest, CopyPutsTheRedactedReportOnTheClipboardAndShowsTheCheckForTwoSeconds) {
    auto& logs = open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(logs); }, 10s));
    test::click(logs.copyButton());
    // Read straight after the press: the copy is expected to be finished when the click returns.
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Redacted values: "));
    EXPECT_FALSE(copied.contains("hunter2-hunter2"));
    // An address goes whatever its range, the ones the simulator's nodes use included.
    EXPECT_FALSE(copied.contains("85.1.2.3"));
    EXPECT_FALSE(copied.contains("203.0.113.7"));
    EXPECT_TRUE(logs.isCopied());
    EXPECT_EQ(logs.copyButton()->toolTip(), "Copied!");
    // A second press half-way through does not make the check last longer.
    ASSERT_TRUE(test::waitUntil([&] { return logs.copiedRemaining() <= 1000ms; }, 10s));
    test::click(logs.copyButton());
    // Had the second press restarted the two seconds, about 2000 ms would remain here instead of
    // at most 1000.
    EXPECT_LE(logs.copiedRemaining(), 1000ms);
    EXPECT_TRUE(test::waitUntil([&] { return !logs.isCopied(); }, 10s));
    EXPECT_EQ(logs.copyButton()->toolTip(), "Copy to clipboard");
}

TEST_F(LogsDialogTest, ReloadKeepsTheOldTextUntilTheNewAnswerArrives) {
    auto& logs = open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(logs); }, 10s));
    const QString before = logs.logView()->toPlainText();
    // Holds the answer back so that the old text can be checked while the reload is still under
    // way.
    ASSERT_TRUE(sim().control().ok("delay get_log 600"));
    // Every state the dialog passes through, with the text it shows then.
    std::vector<std::pair<LogsState, QString>> seen;
    // Connected before the press, so that no change of state is missed.
    QObject::connect(&logs, &screens::LogsDialogContent::stateChanged,
                     [&] { seen.emplace_back(logs.state(), logs.logView()->toPlainText()); });
    // Emptying the view and filling it again would count as two changes, while replacing the text
    // counts as one.
    int textChanges = 0;
    QObject::connect(logs.logView(), &QPlainTextEdit::textChanged, [&] { ++textChanges; });
    test::click(logs.reloadButton());
    // The answer is still held back here, so state and text must be those from before the press.
    EXPECT_EQ(logs.state(), LogsState::loaded);
    EXPECT_EQ(logs.logView()->toPlainText(), before);
    ASSERT_TRUE(test::waitUntil([&] { return !seen.empty(); }, 10s));
    // One change, when the answer came: never a loading state, never an emptied text.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front().first, LogsState::loaded);
    EXPECT_FALSE(seen.front().second.isEmpty());
    EXPECT_LE(textChanges, 1);
}

TEST_F(LogsDialogTest, AFailedFetchShowsTheErrorWithoutReload) {
    // Set before the dialog opens, because opening it starts the fetch.
    ASSERT_TRUE(sim().control().ok(R"(fail get_log generic {"error":"log unreadable"})"));
    auto& logs = open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(logs); }, 10s));
    EXPECT_EQ(logs.state(), LogsState::error);
    EXPECT_TRUE(logs.errorText().contains("log unreadable")) << logs.errorText().toStdString();
    // Asks whether the button is hidden within the dialog, whatever the visibility of the window
    // around it.
    EXPECT_FALSE(logs.reloadButton()->isVisibleTo(&logs));
    EXPECT_EQ(test::screenReaderGaps(topDialog()), QStringList());
}

TEST_F(LogsDialogTest, SaveReportWritesTheRedactedReportWhereTheUserChose) {
    QTemporaryDir target;
    auto& logs = open();
    ASSERT_TRUE(test::waitUntil([&] { return settled(logs); }, 10s));
    const QString path = target.filePath("report.txt");
    // Takes the place of the user's choice of file, so no file dialog opens.
    logs.setSaveTarget([&] { return path; });
    test::click(logs.saveButton());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    // The file holds the report exactly, so the checks below apply to the report text as well.
    EXPECT_EQ(saved, logs.reportText());
    EXPECT_TRUE(saved.contains("Environment: "));
    EXPECT_TRUE(saved.contains("===== Service log ====="));
    // The placeholder shows that the secret was replaced, and that its log line was not simply
    // left out.
    EXPECT_TRUE(saved.contains("[password]"));
    EXPECT_FALSE(saved.contains("hunter2-hunter2"));
    EXPECT_FALSE(saved.contains("demo@drevik.example"));
    EXPECT_EQ(logs.saveResult()->text(), "Report saved");

    // A place that cannot be written says so.
    logs.setSaveTarget([&] { return target.filePath("missing/dir/report.txt"); });
    // The directories in this path do not exist and saving does not create them, so the write
    // fails and the reason follows the fixed opening words.
    test::click(logs.saveButton());
    EXPECT_TRUE(logs.saveResult()->text().startsWith("The report could not be saved: "));
}

}  // namespace
