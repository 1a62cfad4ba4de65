/*
 * Installs the build tree into a temporary prefix, checks the installed files and programs, and
 * then uninstalls them by the manifest. The steps depend on their order: the checks need the files
 * that the uninstall deletes, and the final walk through the prefix is meaningful only after it.
 * Outside programs go through one helper that merges their output and reduces the outcome to an
 * exit code and a text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "config/BuildConfig.h"

namespace {

struct Finished {
    // Stays -1 for a program that did not start, ran out of time or crashed, so a comparison with
    // 0 fails for these too.
    int exitCode = -1;
    QString output;
};

Finished run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Two minutes at most. On failure the output gathered so far is dropped along with the exit
    // code.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// The check is not fatal, as gtest's ASSERT macros need a function returning void. When the tool
// is missing, the empty path goes on to run(), which then returns -1.
QString tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(name);
    EXPECT_FALSE(path.isEmpty()) << name << " missing: run scripts/setup";
    return path;
}

TEST(InstallTest, APrefixGetsTheProgramsAValidDesktopEntryAndMetainfoAndTheIcons) {
    QTemporaryDir root;
    // A blank in the prefix: the entry's Exec must still name the program.
    const QString prefix = root.path() + "/drevik prefix";
    const QString buildDir = qEnvironmentVariable("DREVIK_BUILD_DIR");
    const Finished install =
        run(qEnvironmentVariable("DREVIK_CMAKE"), {"--install", buildDir, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    const QString entry = prefix + "/share/applications/net.drevik.orlu.desktop";
    const Finished entryCheck = run(tool("desktop-file-validate"), {entry});
    EXPECT_EQ(entryCheck.exitCode, 0) << entryCheck.output.toStdString();
    // The validator can print hints and still exit with 0, so the output has to be empty as well.
    EXPECT_EQ(entryCheck.output, "") << "hints count too";
    QFile entryFile(entry);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    // The quotes keep the path in one piece; without them the blank would split it into a program
    // and an argument. The newlines on both sides make this a match of the whole line.
    EXPECT_TRUE(
        entryFile.readAll().contains("\nExec=\"" + prefix.toUtf8() + "/bin/drevik-orlu\"\n"));

    const QString metainfo = prefix + "/share/metainfo/net.drevik.orlu.metainfo.xml";
    const Finished metainfoCheck = run(tool("appstreamcli"), {"validate", "--no-net", metainfo});
    EXPECT_EQ(metainfoCheck.exitCode, 0) << metainfoCheck.output.toStdString();
    // With the multiline option "^" matches at the start of each line, so a warning or an error is
    // found wherever it stands in the report.
    EXPECT_FALSE(metainfoCheck.output.contains(
        QRegularExpression("^[WE]:", QRegularExpression::MultilineOption)))
        << metainfoCheck.output.toStdString();

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        // "%2" occurs twice and one value fills both places: 16 gives 16x16. An icon that is
        // missing or unreadable loads as a null image of size 0x0 and fails the comparison as
        // well.
        const QImage icon(
            QString("%1/share/icons/hicolor/%2x%2/apps/net.drevik.orlu.png").arg(prefix).arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    EXPECT_TRUE(
        QFileInfo(prefix + "/share/icons/hicolor/scalable/apps/net.drevik.orlu.svg").isFile());
    EXPECT_TRUE(QFileInfo(prefix + "/bin/drevikd-sim").isExecutable());
    // The control tool beside the client, with its shell completions and its manual page.
    EXPECT_TRUE(QFileInfo(prefix + "/bin/drevikctl").isExecutable());
    for (const char* file : {"/share/bash-completion/completions/drevikctl",
                             "/share/zsh/site-functions/_drevikctl", "/share/man/man1/drevikctl.1"}) {
        EXPECT_TRUE(QFileInfo(prefix + file).isFile()) << file;
    }
    const Finished ctlVersion = run(prefix + "/bin/drevikctl", {"--version"});
    EXPECT_EQ(ctlVersion.exitCode, 0);
    EXPECT_TRUE(ctlVersion.output.startsWith("drevikctl ")) << ctlVersion.output.toStdString();

    const Finished version = run(prefix + "/bin/drevik-orlu", {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output,
              QString("Drevik ORLU %1 (commit %2)\n")
                  .arg(QString::fromStdString(std::string(drevik::config::applicationVersion())),
                       QString::fromStdString(std::string(drevik::config::CI_COMMIT_SHA()))));

    // The uninstall the README gives: every file the manifest lists goes, and nothing is left.
    QFile manifest(buildDir + "/install_manifest.txt");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    for (const QByteArray& line : manifest.readAll().split('\n')) {
        // Splitting after a final newline leaves an empty last piece, which names no file.
        if (!line.isEmpty()) {
            EXPECT_TRUE(QFile::remove(QString::fromUtf8(line))) << line.toStdString();
        }
    }
    // The filter takes in hidden files and system entries such as broken links, but not
    // directories, so empty directories may remain. The name of a leftover is fetched only when
    // the check fails.
    QDirIterator left(prefix, QDir::Files | QDir::System | QDir::Hidden,
                      QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
}

}  // namespace
