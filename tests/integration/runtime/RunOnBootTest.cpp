/*
 * Checks how RunOnBoot writes, reads and removes the autostart entry that starts the program at
 * login. The fixture points XDG_CONFIG_HOME at a temporary directory, so the real user's autostart
 * is untouched and each test begins without an entry. Tests call init() with a name and an
 * executable path, switch with setEnabled(), and then look at the file itself; the external
 * validator judges whether a desktop would accept it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "runtime/RunOnBoot.h"

using drevik::runtime::RunOnBoot;

namespace {

class RunOnBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(configHome.isValid());
        previousConfigHome = qgetenv("XDG_CONFIG_HOME");
        // Must be in place before a test uses RunOnBoot, or the entry would land in the
        // configuration of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previousConfigHome); }

    QString entryPath(const QString& fileName = "drevik-orlu.desktop") const {
        return configHome.path() + "/autostart/" + fileName;
    }

    // A missing entry reads as empty text, so the checks on its content fail with a message.
    QString entryText() const {
        QFile file(entryPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void writeEntry(const QByteArray& text) const {
        ASSERT_TRUE(QDir().mkpath(configHome.path() + "/autostart"));
        QFile file(entryPath());
        // Truncating matters because the cases write entries of different length over each other.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // desktop-file-validate (desktop-file-utils, installed by scripts/setup) judges the entry.
    void expectValidEntry() const {
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate missing: run scripts/setup";
        QProcess process;
        // Errors and warnings may come on either channel; merged, the checks below see both.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(validator, {entryPath()});
        ASSERT_TRUE(process.waitForFinished());
        // The output after << is read only if the check fails, so on success it is still there for
        // the next line, which demands that it is empty.
        EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
        EXPECT_EQ(process.readAll().trimmed(), "") << "warnings count too";
    }

    QTemporaryDir configHome;
    QByteArray previousConfigHome;
};

TEST_F(RunOnBootTest, InitSwitchesNothingOnAndEnablingWritesAValidEntryThatDisablingRemoves) {
    RunOnBoot runOnBoot;
    runOnBoot.init("drevik-orlu", "/opt/drevik/bin/drevik-orlu");
    EXPECT_FALSE(runOnBoot.isEnabled());
    EXPECT_FALSE(QFile::exists(entryPath()));

    ASSERT_TRUE(runOnBoot.setEnabled(true));
    EXPECT_TRUE(runOnBoot.isEnabled());
    const QString text = entryText();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nName=drevik-orlu\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nExec=\"/opt/drevik/bin/drevik-orlu\"\n")) << text.toStdString();
    expectValidEntry();

    // Switching on twice keeps one entry; switching off removes it, twice is harmless.
    ASSERT_TRUE(runOnBoot.setEnabled(true));
    EXPECT_EQ(QDir(configHome.path() + "/autostart").entryList(QDir::Files).size(), 1);
    ASSERT_TRUE(runOnBoot.setEnabled(false));
    EXPECT_FALSE(runOnBoot.isEnabled());
    EXPECT_FALSE(QFile::exists(entryPath()));
    // There is no entry left to remove, and that still counts as success.
    EXPECT_TRUE(runOnBoot.setEnabled(false));

    // A second init, as at the next start, finds the state as it was left.
    ASSERT_TRUE(runOnBoot.setEnabled(true));
    // A new object shares nothing with the first but the file, so the state must come from there.
    RunOnBoot nextStart;
    nextStart.init("drevik-orlu", "/opt/drevik/bin/drevik-orlu");
    EXPECT_TRUE(nextStart.isEnabled());
}

TEST_F(RunOnBootTest, AnInstalledEntryGivesTheCommandThatStartsAtLogin) {
    // The entry an installation put beside the program, with the command it runs.
    const QString installed = configHome.path() + "/net.drevik.orlu.desktop";
    QFile file(installed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In the file the dollar sign follows two backslashes, already escaped as a desktop entry
    // needs it. The expected Exec line below is the same, so the command must be copied and not
    // escaped again. The second group has an Exec of its own that must not be picked up.
    file.write(
        "[Desktop Entry]\nType=Application\nName=Drevik ORLU\n"
        "Exec=\"/opt/drevik \\\\$ORLU/bin/drevik-orlu\"\n"
        "[Desktop Action other]\nExec=/elsewhere\n");
    // Flushes the text, so that it is complete on disk before it is read.
    file.close();

    RunOnBoot runOnBoot;
    runOnBoot.init("drevik-orlu", "/build/tree/drevik-orlu", installed);
    ASSERT_TRUE(runOnBoot.setEnabled(true));
    const QString text = entryText();
    EXPECT_TRUE(text.contains("\nExec=\"/opt/drevik \\\\$ORLU/bin/drevik-orlu\"\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("/build/tree")) << text.toStdString();
    expectValidEntry();

    // An installation that went away since: the program's own path again.
    ASSERT_TRUE(QFile::remove(installed));
    // There is no new init() here: switching on again looks for the installed entry afresh and
    // replaces the old command.
    ASSERT_TRUE(runOnBoot.setEnabled(true));
    EXPECT_TRUE(entryText().contains("\nExec=\"/build/tree/drevik-orlu\"\n"))
        << entryText().toStdString();
}

TEST_F(RunOnBootTest, ExecQuotesAnyExecutablePath) {
    // Expected lines follow the desktop entry rules: the argument in double quotes with ", `, $
    // and \ escaped by a backslash, % doubled, and then the backslashes of the value escaped once
    // more.
    struct Case {
        QString path;
        QString exec;
    };
    // Traced for the end of the second path: 100% becomes 100%%; the backslash in a\b is doubled
    // for the quoting and each of the two is doubled again for the value, which makes four. A
    // quote gets one backslash from the quoting, and that one is doubled, which makes two.
    const Case cases[] = {
        {"/home/ana/Drevik ORLU/drevik-orlu", R"(Exec="/home/ana/Drevik ORLU/drevik-orlu")"},
        {R"(/opt/"q"/$HOME/`id`/100%/a\b)", R"(Exec="/opt/\\"q\\"/\\$HOME/\\`id\\`/100%%/a\\\\b")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RunOnBoot runOnBoot;
        runOnBoot.init("drevik-orlu", c.path);
        ASSERT_TRUE(runOnBoot.setEnabled(true));
        // The newlines on both sides make this match a whole line, not a part of one.
        EXPECT_TRUE(entryText().contains("\n" + c.exec + "\n")) << entryText().toStdString();
        expectValidEntry();
    }
}

TEST_F(RunOnBootTest, IsEnabledReadsTheEntryAsTheDesktopLeftIt) {
    RunOnBoot runOnBoot;
    runOnBoot.init("drevik-orlu", "/opt/drevik/bin/drevik-orlu");
    struct Case {
        QByteArray entry;
        bool enabled;
    };
    // Either key can switch the entry off while the file stays, and blanks around the equals sign
    // do not matter. Hidden=false leaves it on.
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=/x\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Application\nExec=/x\nX-GNOME-Autostart-enabled = false\n", false},
        {"[Desktop Entry]\nType=Application\nExec=/x\nHidden=false\n", true},
        // Keys of other groups are not the entry's.
        {"[Desktop Entry]\nType=Application\nExec=/x\n[Desktop Action off]\nHidden=true\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        writeEntry(c.entry);
        // The object was initialised once, before any entry was written, so each answer has to
        // come from the file as it is now.
        EXPECT_EQ(runOnBoot.isEnabled(), c.enabled);
    }
}

TEST_F(RunOnBootTest, NamesThatAreNoFileNamesStayInsideTheAutostartDirectory) {
    RunOnBoot runOnBoot;
    runOnBoot.init("../Drevik ORLU", "/opt/drevik/bin/drevik-orlu");
    ASSERT_TRUE(runOnBoot.setEnabled(true));
    // The slash and the blank each become a hyphen, so the two leading dots are just part of a
    // file name and do not lead to the parent directory.
    EXPECT_TRUE(QFile::exists(entryPath("..-Drevik-ORLU.desktop")));
    EXPECT_TRUE(runOnBoot.isEnabled());
    ASSERT_TRUE(runOnBoot.setEnabled(false));
    EXPECT_TRUE(QDir(configHome.path() + "/autostart").isEmpty());
}

TEST_F(RunOnBootTest, BeforeInitNothingIsWritten) {
    RunOnBoot runOnBoot;
    EXPECT_FALSE(runOnBoot.isEnabled());
    EXPECT_FALSE(runOnBoot.setEnabled(true));
    // Not even the directory may be created.
    EXPECT_FALSE(QDir(configHome.path() + "/autostart").exists());
}

}  // namespace
