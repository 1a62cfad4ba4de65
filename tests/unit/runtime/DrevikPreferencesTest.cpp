/*
 * Checks the stored preferences and the start folder of file dialogs against a real file in a
 * temporary config directory. A test sets values through the setters or writes the file itself,
 * calls init to load it again, and reads the values back. The function given to init supplies the
 * device language, which counts only while no language is stored. Each test uses a different
 * language there, so the result shows where the value came from.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "runtime/DrevikPreferences.h"
#include "runtime/FileDialogFolder.h"

using drevik::runtime::DrevikPreferences;

namespace {

class DrevikPreferencesTest : public ::testing::Test {
protected:
    // The store's location is fixed at its first use in the process, so the whole suite shares
    // one temporary config directory and each test starts from an empty store.
    static void SetUpTestSuite() {
        // The variable has to be set before the first init, because the location no longer changes
        // after that.
        configHome = new QTemporaryDir();
        qputenv("XDG_CONFIG_HOME", configHome->path().toLocal8Bit());
    }
    static void TearDownTestSuite() {
        // Deleting the object also removes the directory from disk.
        delete configHome;
        configHome = nullptr;
    }
    void SetUp() override {
        // The file goes first, so that init loads an empty store and not the values of the
        // previous test.
        QFile::remove(storePath());
        DrevikPreferences::init([] { return QStringLiteral("fr"); });
    }

    static QString storePath() { return configHome->path() + "/Drevik/drevik-orlu.conf"; }

    // Gives an empty string when the store does not exist, so a failed read shows up in the
    // caller's contains checks.
    static QString storeText() {
        QFile file(storePath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll());
    }

    // The assertion ends only this helper, not the calling test, which goes on with the failure
    // recorded.
    static void writeStore(const QByteArray& text) {
        QDir().mkpath(configHome->path() + "/Drevik");
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    static inline QTemporaryDir* configHome = nullptr;
};

TEST_F(DrevikPreferencesTest, EmptyStoreGivesTheDefaultsAndTheDeviceLanguage) {
    EXPECT_EQ(DrevikPreferences::storedLanguage(), "fr");
    EXPECT_FALSE(DrevikPreferences::storedKillSwitch());
    EXPECT_FALSE(DrevikPreferences::storedAutoReconnect());
    EXPECT_FALSE(QFile::exists(storePath())) << "reading must not create the store";
}

TEST_F(DrevikPreferencesTest, SettersWriteAtOnceUnderThePrefixAndSurviveAReopen) {
    DrevikPreferences::setLanguage("de");
    DrevikPreferences::setKillSwitch(true);
    DrevikPreferences::setAutoReconnect(true);

    // On disk before anything else happens: no reopen, no event loop.
    const QString text = storeText();
    EXPECT_TRUE(text.contains("drevik_language=de")) << text.toStdString();
    EXPECT_TRUE(text.contains("drevik_kill_switch=true")) << text.toStdString();
    EXPECT_TRUE(text.contains("drevik_auto_reconnect=true")) << text.toStdString();

    // Opens the store again with another device language; "it" would show up if the stored "de"
    // had been lost.
    DrevikPreferences::init([] { return QStringLiteral("it"); });
    EXPECT_EQ(DrevikPreferences::storedLanguage(), "de")
        << "a stored language wins over the device's";
    EXPECT_TRUE(DrevikPreferences::storedKillSwitch());
    EXPECT_TRUE(DrevikPreferences::storedAutoReconnect());

    // Turning one flag off must be stored as well and leave the other flag alone.
    DrevikPreferences::setKillSwitch(false);
    DrevikPreferences::init();
    EXPECT_FALSE(DrevikPreferences::storedKillSwitch());
    EXPECT_TRUE(DrevikPreferences::storedAutoReconnect());
}

// Text that is no boolean counts as false, while "1" and "TRUE" are both read as true.
TEST_F(DrevikPreferencesTest, KeysWithoutThePrefixOrWithUnreadableFlagsAreNotTaken) {
    struct Case {
        QByteArray stored;
        bool killSwitch;
        bool autoReconnect;
    };
    const Case cases[] = {
        {"kill_switch=true\nauto_reconnect=true\nlanguage=de\n", false, false},
        {"drevik_kill_switch=yes please\ndrevik_auto_reconnect=\n", false, false},
        {"drevik_kill_switch=1\ndrevik_auto_reconnect=TRUE\n", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Keys without a group belong to the General section in Qt's INI format.
        writeStore("[General]\n" + c.stored);
        DrevikPreferences::init([] { return QStringLiteral("es"); });
        EXPECT_EQ(DrevikPreferences::storedKillSwitch(), c.killSwitch);
        EXPECT_EQ(DrevikPreferences::storedAutoReconnect(), c.autoReconnect);
        // No row stores a language under the prefix, so the device's is expected throughout, even
        // where a bare "language=de" is present.
        EXPECT_EQ(DrevikPreferences::storedLanguage(), "es");
    }
}

// The test runs with LC_ALL=de_DE.UTF-8.
TEST_F(DrevikPreferencesTest, WithoutADeviceLanguageSourceTheSystemLanguageIsUsed) {
    DrevikPreferences::init();
    EXPECT_EQ(DrevikPreferences::storedLanguage(), "de");
}

}  // namespace

namespace {

// The folder the file dialogs open in, stored with the preferences.
TEST_F(DrevikPreferencesTest, FileDialogsOpenInTheDocumentsFolderThenInTheFolderUsedLast) {
    QTemporaryDir documents;
    QTemporaryDir picked;
    {
        // Qt reads the documents folder from this file in the config directory. The inner block
        // closes it, so the line is on disk before the first lookup.
        QFile userDirs(configHome->path() + "/user-dirs.dirs");
        ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        userDirs.write("XDG_DOCUMENTS_DIR=\"" + documents.path().toUtf8() + "\"\n");
    }
    using drevik::runtime::FileDialogFolder;
    EXPECT_EQ(FileDialogFolder::start(), documents.path());
    EXPECT_EQ(FileDialogFolder::suggestion("rules.json"), documents.filePath("rules.json"));

    // A file path is passed in, but its folder is what is kept; the next suggestion joins that
    // folder with a new file name.
    FileDialogFolder::remember(picked.filePath("audit.csv"));
    EXPECT_EQ(FileDialogFolder::start(), picked.path());
    EXPECT_EQ(FileDialogFolder::suggestion("report.txt"), picked.filePath("report.txt"));
    // A cancelled dialog changes nothing.
    FileDialogFolder::remember(QString());
    EXPECT_EQ(FileDialogFolder::start(), picked.path());

    // A folder removed since is not offered.
    const QString gone = picked.path();
    // Deletes the remembered folder from disk, after which the start falls back to the documents
    // folder.
    picked.remove();
    EXPECT_NE(FileDialogFolder::start(), gone);
    EXPECT_EQ(FileDialogFolder::start(), documents.path());
    // The directory is shared by the suite and SetUp removes only the store, so this file would
    // otherwise stay for later tests.
    QFile::remove(configHome->path() + "/user-dirs.dirs");
}

}  // namespace
