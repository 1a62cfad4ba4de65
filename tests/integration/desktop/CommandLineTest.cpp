/*
 * Starts the client once for each row of a table and compares its exit code, standard output and
 * standard error with that row. The variables that lead to a display are removed first, so a row
 * passes only if the program answers without one.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include "config/BuildConfig.h"

namespace {

// Ends with a newline because the whole output is compared: version 1.2 and commit abc would give
// "Drevik ORLU 1.2 (commit abc)" and a line end.
QString versionLine() {
    return QString("Drevik ORLU %1 (commit %2)\n")
        .arg(QString::fromStdString(std::string(drevik::config::applicationVersion())),
             QString::fromStdString(std::string(drevik::config::CI_COMMIT_SHA())));
}

TEST(CommandLineTest, HelpAndVersionAnswerWithoutADisplayAndAnythingElseGetsTheUsage) {
    struct Case {
        QStringList arguments;
        int exitCode;
        // Standard output must equal this, unless empty; standard error must match the pattern.
        QString standardOutput;
        // Used only when standardOutput is empty, so the version rows can leave it blank.
        QString outputPattern;
        QString errorPattern;
    };
    const Case cases[] = {
        {{"--version"}, 0, versionLine(), {}, "^$"},
        {{"-v"}, 0, versionLine(), {}, "^$"},
        {{"--help"}, 0, {}, "^Usage: drevik-orlu \\[options\\]\n.*--version", "^$"},
        {{"--bogus"}, 2, {}, "^$", "^Unknown option 'bogus'\\.\n\nUsage: drevik-orlu"},
        {{"somewhere"}, 2, {}, "^$", "^Unexpected argument 'somewhere'\\.\n\nUsage: drevik-orlu"},
        {{"-platform"}, 2, {}, "^$", "^Missing value after '-platform'\\.\n\nUsage:"},
    };
    // No display of any kind: the answers come before the toolkit would look for one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(name);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("DREVIK_ORLU"), c.arguments);
        // A failure here ends the test, and the rows after it are not tried.
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // The exit code has a meaning only after a normal exit, so a crash is reported separately.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.exitCode) << err.toStdString();
        if (!c.standardOutput.isEmpty()) {
            EXPECT_EQ(out, c.standardOutput);
        } else {
            // The option lets ".*" run across line ends, which the help row needs to get from the
            // usage line to an option listed further down. "^" still matches only at the very
            // start, so a message printed before the expected text fails the row.
            const QRegularExpression pattern(c.outputPattern,
                                             QRegularExpression::DotMatchesEverythingOption);
            EXPECT_TRUE(pattern.match(out).hasMatch()) << out.toStdString();
        }
        const QRegularExpression errors(c.errorPattern,
                                        QRegularExpression::DotMatchesEverythingOption);
        EXPECT_TRUE(errors.match(err).hasMatch()) << err.toStdString();
    }
}

}  // namespace
