#pragma once

#include <QString>
#include <QStringList>

namespace drevik::app {

// What the command line asks for. It is read before the toolkit starts, so --help and --version
// answer on a machine without a display.
class CommandLine {
public:
    struct Outcome {
        // Open the window; otherwise end at once with exitCode after printing the texts.
        bool run = true;
        int exitCode = 0;
        QString standardOutput;
        QString standardError;
    };

    // An unknown option or an argument: the usage on standard error and exit code 2.
    static Outcome parse(const QStringList& arguments);
    // "Drevik ORLU <version> (commit <40 hex>)".
    static QString versionText();
};

}  // namespace drevik::app
