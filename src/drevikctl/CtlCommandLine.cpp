/*
 * Turns the argument list into either a CtlRequest to carry out or a CtlAnswer that ends the run
 * at once with help, the version or a usage error. A table of commands drives it: an entry
 * supplies the help text, the accepted options and the argument counts. parse() collects the
 * leading words, picks the entry, hands the remainder to a Qt parser set up for that entry, then
 * checks counts, option combinations and finally the argument values. Nothing here contacts the
 * service or reads standard input, so the request's token stays empty.
 */
#include "drevikctl/CtlCommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <array>

#include "config/BuildConfig.h"
#include "drevikctl/CtlExit.h"
#include "drevikctl/CtlFormat.h"
#include "drevikctl/HopChoice.h"
#include "drevikctl/LogPeriod.h"

namespace drevik::ctl {
namespace {

// Also stands in as the program name that QCommandLineParser expects at the head of its list.
constexpr char kProgram[] = "drevikctl";

// Bits that combine in CommandEntry::options. They decide which options the parser learns for a
// command and which fields of the request may be set from them. A new option needs a bit here, a
// row in `known` and a line in parse() that copies it into the request.
enum Option : unsigned {
    json = 1U << 0U,
    check = 1U << 1U,
    listen = 1U << 2U,
    wait = 1U << 3U,
    timeout = 1U << 4U,
    token = 1U << 5U,
    csv = 1U << 6U,
    period = 1U << 7U,
    // The only argument is a file, made absolute here: a window that writes it runs elsewhere.
    file = 1U << 8U,
};

// One row of the command table. `words` is split at single spaces when matching and is also copied
// into CtlRequest::command, so changing it changes both what users type and what the receiver of
// the request compares.
struct CommandEntry {
    const char* words;
    const char* synopsis;
    const char* summary;
    unsigned options;
    // Both bounds are inclusive and count what follows the command's words: "hops set" takes 2 to
    // 3, as in "pu1 auto" or "pu1 country X".
    int fewestArguments;
    int mostArguments;
};

// The commands in the order the overall help lists them.
constexpr std::array kCommands = {
    CommandEntry{"status", "[--json] [--check] [--listen]",
                 "Shows whether the access route runs, the public address and the routes.\n"
                 "--check exits with 1 when no route is connected; --listen prints the status\n"
                 "again after every change until interrupted.",
                 json | check | listen, 0, 0},
    CommandEntry{"connect", "[--wait [--timeout S]]",
                 "Starts the access route with its stored hops. --wait returns once it is\n"
                 "connected (or fails), giving up after S seconds (30 by default).",
                 wait | timeout | json, 0, 0},
    CommandEntry{"disconnect", "", "Stops every route of the service.", json, 0, 0},
    CommandEntry{"hops", "[--json]", "Shows the stored choice for each hop of the access route.",
                 json, 0, 0},
    CommandEntry{"hops set", "<role> auto|continent <name>|country <name>|node <address>",
                 "Stores the choice for one hop of the access route. Roles: pu1, pu2, slave,\n"
                 "master, holo.",
                 json, 2, 3},
    CommandEntry{"rules list", "[--json]", "Lists the rules of the anonymisation platform.", json,
                 0, 0},
    CommandEntry{"rules connect", "<key> [--wait [--timeout S]]",
                 "Starts the route of the rule with this key; --wait as for connect.",
                 json | wait | timeout, 1, 1},
    CommandEntry{"rules disconnect", "<key>", "Stops the route of the rule with this key.", json, 1,
                 1},
    CommandEntry{"rules export", "<file>",
                 "Writes the stored rules to the file as a JSON list, whole or not at all.",
                 json | file, 1, 1},
    CommandEntry{"rules import", "<file>",
                 "Adds the rules of a file written by 'rules export' (or the window's export)\n"
                 "under new keys. A file that cannot be read as a whole changes nothing.",
                 json | file, 1, 1},
    CommandEntry{"services list", "[--json]", "Lists the services published to you.", json, 0, 0},
    CommandEntry{"services connect", "<name> [--wait [--timeout S]]",
                 "Starts a route to the service with this name; --wait as for connect.",
                 json | wait | timeout, 1, 1},
    CommandEntry{"services disconnect", "<name>", "Stops the route to the service with this name.",
                 json, 1, 1},
    CommandEntry{"gateway start", "[--wait [--timeout S]]",
                 "Starts the gateway mode with its stored data source and hops, then its route;\n"
                 "--wait as for connect.",
                 json | wait | timeout, 0, 0},
    CommandEntry{"gateway stop", "", "Stops the gateway's route and the gateway mode.", json, 0, 0},
    CommandEntry{"logs traffic", "[--period P] [--json|--csv]",
                 "Lists the traffic of the period, one row per run of a route, latest first.\n"
                 "Periods: 1h, 6h, 12h, 24h (the default), 7d, 30d.",
                 json | csv | period, 0, 0},
    CommandEntry{"logs actions", "[--period P] [--json|--csv]",
                 "Lists the action log, newest first: all of it, or the period's entries.\n"
                 "Periods: 1h, 6h, 12h, 24h, 7d, 30d.",
                 json | csv | period, 0, 0},
    CommandEntry{"report save", "<file>",
                 "Writes the fault report (the service's and the client's logs) to the file,\n"
                 "every secret and personal value replaced by a marker.",
                 json | file, 1, 1},
    CommandEntry{"login", "--token", "Signs in with a token read from standard input.",
                 token | json, 0, 0},
    CommandEntry{"logout", "", "Signs out.", json, 0, 0},
};

QString usageLine(const CommandEntry& entry) {
    QString line = QStringLiteral("%1 %2").arg(QString::fromLatin1(kProgram),
                                               QString::fromLatin1(entry.words));
    // Commands without a synopsis, such as "logout", get no trailing space.
    if (entry.synopsis[0] != '\0') {
        line += QLatin1Char(' ') + QString::fromLatin1(entry.synopsis);
    }
    return line;
}

QString overallHelp() {
    QString text =
        QStringLiteral(
            "Usage: drevikctl <command> [options]\n\n"
            "Controls %1 from scripts and panels. While the client's window runs, a command\n"
            "is carried out by the window; otherwise the tool talks to the service itself.\n\n"
            "Commands:\n")
            .arg(QString::fromLatin1(config::kApplicationTitle));
    for (const CommandEntry& entry : kCommands) {
        text += QStringLiteral("  ") + usageLine(entry) + QLatin1Char('\n');
    }
    // The exit codes are spelled out here as text and have to be kept in step with CtlExit by
    // hand.
    text += QStringLiteral(
        "\nOptions:\n"
        "  --json      machine-readable output (schema 1)\n"
        "  --csv       the logs as CSV\n"
        "  --help      this help, or a command's own with the command\n"
        "  --version   the version\n\n"
        "Exit codes: 0 done, 1 refused or failed, 2 usage, 3 neither the client nor the\n"
        "service could be reached, 4 not signed in.\n");
    return text;
}

QString commandHelp(const CommandEntry& entry) {
    return QStringLiteral("Usage: ") + usageLine(entry) + QStringLiteral("\n\n") +
           QString::fromLatin1(entry.summary) + QLatin1Char('\n');
}

// The problem and the help go to standard error and standard output stays empty, so a script that
// reads the output doesn't mistake the help for a result.
CtlAnswer usageError(const QString& problem, const QString& help) {
    return {int(CtlExit::usage), {}, problem + QStringLiteral("\n\n") + help};
}

// The longest command whose words open the argument list.
const CommandEntry* findCommand(const QStringList& words) {
    const CommandEntry* found = nullptr;
    qsizetype foundLength = 0;
    for (const CommandEntry& entry : kCommands) {
        const QStringList entryWords = QString::fromLatin1(entry.words).split(QLatin1Char(' '));
        // A match must be strictly longer than the one found so far, so the table's order doesn't
        // matter. "hops set pu1 auto" first matches "hops" with length 1, then "hops set" with
        // length 2, which wins. "hops pu1" stays with "hops", and its extra word is refused later
        // by the argument count.
        if (entryWords.size() > foundLength && words.size() >= entryWords.size() &&
            words.mid(0, entryWords.size()) == entryWords) {
            found = &entry;
            foundLength = entryWords.size();
        }
    }
    return found;
}

// The check a command's arguments need beyond their count; an empty text when they are fine.
QString checkArguments(const QString& command, const QStringList& arguments) {
    // The parsed choice is dropped and just its problem is used; the request carries the words
    // themselves, so whoever carries it out parses them again.
    if (command == QStringLiteral("hops set")) {
        return HopChoice::parse(arguments).problem;
    }
    if (command == QStringLiteral("rules connect") ||
        command == QStringLiteral("rules disconnect")) {
        bool number = false;
        // Reads the whole text as a decimal int: "12" passes, while "12a" or a number too large
        // for an int is refused. constFirst() needs a non-empty list, which the count check in
        // parse() has ensured by now.
        arguments.constFirst().toInt(&number);
        if (!number) {
            return QStringLiteral("A rule's key is a number, not '%1'.")
                .arg(arguments.constFirst());
        }
    }
    return {};
}

}  // namespace

QString CtlCommandLine::versionText() {
    return QStringLiteral("%1 %2 (commit %3)")
        .arg(QString::fromLatin1(kProgram), textOf(config::applicationVersion()),
             textOf(config::CI_COMMIT_SHA()));
}

std::variant<CtlRequest, CtlAnswer> CtlCommandLine::parse(const QStringList& arguments) {
    // The first argument is the program's own name.
    const QStringList rest = arguments.mid(1);
    QStringList words;
    for (const QString& argument : rest) {
        // The words end at the first argument with a dash, so a command has to come before its
        // options: "--json status" gives no words and is answered as an unknown option. The list
        // can still hold arguments after the command, as in "rules connect 7", which findCommand()
        // leaves out of its match.
        if (argument.startsWith(QLatin1Char('-'))) {
            break;
        }
        words << argument;
    }
    if (words.isEmpty()) {
        // Looked at only when no command was given, and ahead of --help, so with both present the
        // version is printed.
        if (rest.contains(QStringLiteral("--version"))) {
            return CtlAnswer{0, versionText() + QLatin1Char('\n'), {}};
        }
        // Help that was asked for is a success on standard output with code 0. A bare call gets
        // the same text on standard error with code 2, so a script that forgot its command
        // notices.
        if (rest.isEmpty() || rest.contains(QStringLiteral("--help")) ||
            rest.contains(QStringLiteral("-h"))) {
            return CtlAnswer{rest.isEmpty() ? int(CtlExit::usage) : 0,
                             rest.isEmpty() ? QString() : overallHelp(),
                             rest.isEmpty() ? overallHelp() : QString()};
        }
        // `rest` can't be empty here, and with no words collected its first entry starts with a
        // dash.
        return usageError(QStringLiteral("Unknown option '%1'.").arg(rest.constFirst()),
                          overallHelp());
    }
    const CommandEntry* entry = findCommand(words);
    if (entry == nullptr) {
        return usageError(QStringLiteral("Unknown command '%1'.").arg(words.join(QLatin1Char(' '))),
                          overallHelp());
    }
    const QString help = commandHelp(*entry);
    const QString command = QString::fromLatin1(entry->words);

    // The parser is built anew for the chosen command and learns its options alone, so "logout
    // --wait" is refused by Qt as an unknown option without a check of its own.
    QCommandLineParser parser;
    // Options may follow arguments, as in "rules connect 7 --wait".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption checkOption(QStringLiteral("check"));
    const QCommandLineOption listenOption(QStringLiteral("listen"));
    const QCommandLineOption waitOption(QStringLiteral("wait"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"), QString(),
                                           QStringLiteral("seconds"));
    const QCommandLineOption tokenOption(QStringLiteral("token"));
    const QCommandLineOption csvOption(QStringLiteral("csv"));
    const QCommandLineOption periodOption(QStringLiteral("period"), QString(),
                                          QStringLiteral("period"));
    parser.addOption(helpOption);
    // Pairs each bit with its option. `file` is absent because it describes an argument, and help
    // is added separately since it goes with every command.
    const std::array<std::pair<unsigned, const QCommandLineOption*>, 8> known = {{
        {json, &jsonOption},
        {check, &checkOption},
        {listen, &listenOption},
        {wait, &waitOption},
        {timeout, &timeoutOption},
        {token, &tokenOption},
        {csv, &csvOption},
        {period, &periodOption},
    }};
    for (const auto& [flag, option] : known) {
        if ((entry->options & flag) != 0) {
            parser.addOption(*option);
        }
    }
    // The words are one more than the spaces between them: "rules connect" has 1 space, so 2
    // entries are skipped and "7 --wait" is left to parse.
    const qsizetype commandLength = command.count(QLatin1Char(' ')) + 1;
    QStringList toParse{QString::fromLatin1(kProgram)};
    // parse() skips the first entry as the program name; without it the first real argument would
    // be lost.
    toParse << rest.mid(commandLength);
    // parse() leaves the error to the caller, where process() would print a message and end the
    // program itself.
    if (!parser.parse(toParse)) {
        return usageError(parser.errorText(), help);
    }
    // Answered before any count or value check, so "hops set --help" works without the arguments
    // the command needs.
    if (parser.isSet(helpOption)) {
        return CtlAnswer{0, help, {}};
    }

    CtlRequest request;
    request.command = command;
    request.arguments = parser.positionalArguments();
    // The bit is tested first because Qt logs a warning when asked about an option that was never
    // added.
    const auto isSet = [&parser, entry](unsigned flag, const QCommandLineOption& option) {
        return (entry->options & flag) != 0 && parser.isSet(option);
    };
    request.json = isSet(json, jsonOption);
    request.check = isSet(check, checkOption);
    request.listen = isSet(listen, listenOption);
    request.wait = isSet(wait, waitOption);
    request.csv = isSet(csv, csvOption);
    if (isSet(period, periodOption)) {
        request.period = parser.value(periodOption);
        // The name is checked here but travels as text. Without --period it stays empty, which
        // leaves the choice to the command.
        if (!LogPeriod::named(request.period)) {
            return usageError(QStringLiteral("Unknown period '%1'.").arg(request.period), help);
        }
    }
    // Has to come before checkArguments() and the file step below, since both read the first
    // argument without testing that there is one.
    if (request.arguments.size() < entry->fewestArguments ||
        request.arguments.size() > entry->mostArguments) {
        // With too many arguments the last one is named; the list can't be empty then, because it
        // holds more than mostArguments entries.
        return usageError(
            request.arguments.size() < entry->fewestArguments
                ? QStringLiteral("'%1' needs more arguments.").arg(command)
                : QStringLiteral("Unexpected argument '%1'.").arg(request.arguments.constLast()),
            help);
    }
    if (isSet(timeout, timeoutOption)) {
        bool number = false;
        const int seconds = parser.value(timeoutOption).toInt(&number);
        // Refuses "0", "-5", "1.5" and "ten" alike.
        if (!number || seconds <= 0) {
            return usageError(QStringLiteral("--timeout takes a whole number of seconds above 0."),
                              help);
        }
        // A timeout limits the waiting, so without --wait it is an error instead of being silently
        // ignored. When it isn't given, timeoutSeconds stays unset and the default is left to the
        // command.
        if (!request.wait) {
            return usageError(QStringLiteral("--timeout goes with --wait."), help);
        }
        request.timeoutSeconds = seconds;
    }
    // One asks for a single answer through the exit code, the other keeps printing until
    // interrupted.
    if (request.check && request.listen) {
        return usageError(QStringLiteral("--check and --listen do not go together."), help);
    }
    if (request.json && request.csv) {
        return usageError(QStringLiteral("--json and --csv do not go together."), help);
    }
    // For login the option is mandatory although it carries no value: it confirms that the token
    // will arrive on standard input, which keeps it out of the argument list.
    if ((entry->options & token) != 0 && !parser.isSet(tokenOption)) {
        return usageError(
            QStringLiteral("'%1' needs --token; the token comes from standard input.").arg(command),
            help);
    }
    // Runs after the count check, so the values can be read by position.
    if (const QString problem = checkArguments(command, request.arguments); !problem.isEmpty()) {
        return usageError(problem, help);
    }
    // Last, so the messages above quote the path as typed. A relative path is resolved against the
    // tool's current directory: "rules.json" given in /tmp becomes "/tmp/rules.json", and an
    // absolute path keeps its place. The entries with this bit take exactly one argument, so
    // first() exists.
    if ((entry->options & file) != 0) {
        request.arguments.first() = QFileInfo(request.arguments.constFirst()).absoluteFilePath();
    }
    return request;
}

}  // namespace drevik::ctl
