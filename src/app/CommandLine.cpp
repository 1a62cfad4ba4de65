/*
 * Decides from the arguments alone whether the window should open, and if not, which text and exit
 * code end the program. Parsing never prints or exits by itself; it fills an Outcome whose
 * defaults mean "run", and only an error, a help request or a version request replaces them. The
 * toolkit's own options are declared as well, so that they pass through without being taken for
 * mistakes.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

#include "config/BuildConfig.h"

namespace drevik::app {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Options the toolkit reads itself from the same command line; the session manager restarts a
// program with -session, and -platform and -style are the ones people type.
void acceptToolkitOptions(QCommandLineParser& parser) {
    // The value name makes each of these consume a value. With "-style fusion", an option declared
    // without one would leave "fusion" behind as a positional argument, which parse refuses.
    for (const char* name : {"platform", "platformtheme", "style", "stylesheet", "session",
                             "display", "qwindowgeometry", "qwindowtitle", "qwindowicon"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace

QString CommandLine::versionText() {
    return QStringLiteral("%1 %2 (commit %3)")
        .arg(QString::fromLatin1(config::kApplicationTitle), fromView(config::applicationVersion()),
             fromView(config::CI_COMMIT_SHA()));
}

// Cases are tested in order and the first match wins: a stray argument beside --help still gives
// exit code 2, and --help together with --version prints the usage.
CommandLine::Outcome CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("%1: the desktop client of the Drevik anonymisation network.\n"
                       "A second start brings the running window to the front.")
            .arg(QString::fromLatin1(config::kApplicationTitle)));
    // Toolkit options come with one dash, as the toolkit documents them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    acceptToolkitOptions(parser);

    // The usage line names the program as it was started.
    const QString usage = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                    QStringLiteral("drevik-orlu"));
    Outcome outcome;
    // parse() only reports failure, whereas QCommandLineParser::process() would print and end the
    // program itself.
    if (!parser.parse(arguments)) {
        outcome = {false, 2, {}, parser.errorText() + QStringLiteral("\n\n") + usage};
    } else if (!parser.positionalArguments().isEmpty()) {
        outcome = {false,
                   2,
                   {},
                   QStringLiteral("Unexpected argument '%1'.\n\n")
                           .arg(parser.positionalArguments().constFirst()) +
                       usage};
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        outcome = {false, 0, usage, {}};
    } else if (parser.isSet(version)) {
        outcome = {false, 0, versionText() + QLatin1Char('\n'), {}};
    }
    return outcome;
}

}  // namespace drevik::app
