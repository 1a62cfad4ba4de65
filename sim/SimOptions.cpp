/*
 * Turns the command line, with the environment as a second source for secrets, into one SimOptions
 * value. The options are declared first, parsed in one go and then copied across, and the numbers
 * are checked before a filled result is returned. Where an option is missing, the default comes
 * from SimOptions, DemoSettings or the build configuration. Nothing here ends the process: help
 * and errors print their text and hand back default options, so the caller has to look at
 * shouldExit before using the result.
 */
#include "sim/SimOptions.h"

#include <QCommandLineParser>
#include <QStandardPaths>

#include <cstdio>

#include "config/BuildConfig.h"
#include "sim/control/ControlHelp.h"

namespace drevik::sim {

namespace {

// A variable that is set but empty counts as unset, so exporting an empty password gives the
// fallback.
QString fromEnvironment(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// One arg() call fills all six markers in a single pass, so a percent sign inside a value is left
// alone. The control help is appended after that, and its text is not searched for markers.
QString description() {
    return QString(
               "Simulated drevikd service for the Drevik ORLU client.\n\n"
               "Creates the two service endpoints (<base>_tx, written by the service, and "
               "<base>_rx,\nread by it), serves one client at a time and answers the JSON-line "
               "protocol. A third\nendpoint, <base>_ctl (see --control-path), takes control "
               "commands, one text line each,\nanswered with \"ok\" or \"error: ...\"; standard "
               "input takes the same commands. Logs go\nto standard output. State lives in one "
               "JSON file in the data directory.\n\n"
               "Demo platform accounts (passwords are settings, see the flags):\n"
               "  demo@drevik.example        password only (default password %1)\n"
               "  mfa@drevik.example         password (default %2) and a TOTP code\n"
               "                             TOTP secret (base32, SHA-1, 30 s, 6 digits): %3\n"
               "  sso@drevik.example         single sign-on: press \"Continue\" on the page\n"
               "  unverified@drevik.example  not verified yet (password as demo@)\n"
               "  device token               %4 (\"Login with token\")\n"
               "Token prefixes: %5 (user), %6 (device).\n\n"
               "Control commands:\n")
               .arg(DemoSettings::defaultDemoPassword(), DemoSettings::defaultMfaPassword(),
                    DemoSettings::defaultTotpSecret(), DemoSettings::defaultDeviceToken(),
                    QString::fromUtf8(config::kUserTokenPrefix.data(),
                                      static_cast<int>(config::kUserTokenPrefix.size())),
                    QString::fromUtf8(config::kDeviceTokenPrefix.data(),
                                      static_cast<int>(config::kDeviceTokenPrefix.size()))) +
           kControlHelp;
}

// With the option absent this succeeds and leaves out as it was, so the default already stored
// there stands. Text that is no whole number, overflows an int or lies under the minimum is
// reported by option name, and out stays unchanged again: with a minimum of 1, both "0" and "1.5"
// fail.
bool readInt(const QCommandLineParser& parser, const QCommandLineOption& option, int minimum,
             int& out) {
    if (!parser.isSet(option)) {
        return true;
    }
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < minimum) {
        std::fprintf(stderr, "--%s: expected a whole number of at least %d\n",
                     qPrintable(option.names().first()), minimum);
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// Built from the configured prefix, so the demo token follows when the prefix changes. The length
// is passed along so that the conversion does not rely on a terminating zero.
QString DemoSettings::defaultDeviceToken() {
    return QString::fromUtf8(config::kDeviceTokenPrefix.data(),
                             static_cast<int>(config::kDeviceTokenPrefix.size())) +
           "DemoWorkstationToken";
}

// GenericDataLocation leaves out the application's name, so the folder does not depend on what the
// running process calls itself.
QString SimOptions::defaultDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/drevikd-sim";
}

// The first element of arguments is skipped as the program's name. Success leaves shouldExit false
// and exitCode 0, help sets shouldExit with code 0, and a bad option or number sets it with code
// 2.
SimOptions SimOptions::parse(const QStringList& arguments, int& exitCode, bool& shouldExit) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    parser.addHelpOption();
    const QCommandLineOption rpcPath(
        "rpc-path",
        "Endpoint base (default: $DREVIK_RPC_PATH, else the built-in base, here " +
            QString::fromStdString(config::defaultRpcPath()) + ").",
        "base");
    const QCommandLineOption controlPath(
        "control-path", "Control endpoint (default: <base>_ctl; \"none\": no control endpoint).",
        "path");
    const QCommandLineOption dataDir(
        "data-dir", "Directory holding the service's state (default: " + defaultDataDir() + ").",
        "dir");
    const QCommandLineOption buildId("build-id",
                                     "Build identifier reported by get_service_info (default: " +
                                         QString::fromStdString(config::shortCommitSha()) + ").",
                                     "id");
    const QCommandLineOption probe(
        "probe", "Exit 0 when a service answers at the endpoint base, 1 otherwise.");
    // The "0" given here is not what applies when the flag is missing: isSet() is false for a
    // default, so readInt leaves SimOptions' own zero in place.
    const QCommandLineOption wait("wait", "With --probe: keep trying for this many seconds.",
                                  "seconds", "0");
    const QCommandLineOption noControl("no-control",
                                       "Do not read control commands from standard input.");
    const QCommandLineOption preBootError(
        "pre-boot-error", "Report this error, met at start, in get_service_info.", "text");
    const QCommandLineOption newerRelease(
        "newer-release", "The release lists hold a release newer than this build.");
    const QCommandLineOption endOfLife("end-of-life",
                                       "This build is end-of-life; a newer release exists.");
    const QCommandLineOption routeDelay(
        "route-delay", "Milliseconds a route takes to come up or go down (default 1000).", "ms");
    const QCommandLineOption retryDelay(
        "retry-delay",
        "First wait of the automatic-retry backoff in milliseconds; it doubles per attempt "
        "(default 2000).",
        "ms");
    const QCommandLineOption chaosRate(
        "chaos-rate", "Mean losses per active route per hour, at random (default 0: never).",
        "rate");
    const QCommandLineOption tokenLifetime(
        "token-lifetime",
        "Seconds a token stays valid after it is issued or set (default 0: until logout).",
        "seconds");
    const QCommandLineOption exitAfter(
        "exit-after", "Exit, without answering, when the n-th request arrives.", "n");
    const QCommandLineOption fault(
        "fault", "Run this control command at start; may be given several times.", "command");
    // The help text of the secrets is put together from the built-in defaults alone, so --help
    // does not show a password that was set through the environment.
    const QCommandLineOption demoPassword(
        "demo-password",
        "Password of demo@ and unverified@ (default: $DREVIKD_SIM_DEMO_PASSWORD, else " +
            DemoSettings::defaultDemoPassword() + ").",
        "password");
    const QCommandLineOption mfaPassword(
        "mfa-password",
        "Password of mfa@ (default: $DREVIKD_SIM_MFA_PASSWORD, else " +
            DemoSettings::defaultMfaPassword() + ").",
        "password");
    const QCommandLineOption totpSecret(
        "totp-secret",
        "Base32 TOTP secret of mfa@ (default: $DREVIKD_SIM_TOTP_SECRET, else " +
            DemoSettings::defaultTotpSecret() + ").",
        "base32");
    const QCommandLineOption deviceToken(
        "device-token",
        "Token of the registered demo device (default: $DREVIKD_SIM_DEVICE_TOKEN, else " +
            DemoSettings::defaultDeviceToken() + ").",
        "token");
    const QCommandLineOption webAdminPassword(
        "web-admin-password",
        "Initial password of the local web interface's administrator \"admin\", used when no "
        "web user is stored yet (default: $DREVIKD_SIM_WEB_ADMIN_PASSWORD, else " +
            DemoSettings::defaultWebAdminPassword() + ").",
        "password");
    const QCommandLineOption ssoPort(
        "sso-port", "Local port of the single sign-on page (default 0: any free port).", "port");
    // The number in the text is taken from the constant, so the help and the real default cannot
    // drift apart.
    const QCommandLineOption webPort(
        "web-port",
        "Local port of the web interface's /api/login, /api/me, /api/logout (default " +
            QString::number(SimOptions::kDefaultWebPort) + "; 0: any free port).",
        "port");
    const QCommandLineOption trafficRate(
        "traffic-rate", "Simulated traffic of one active route in KB/s (default 250).", "kbps");
    const QCommandLineOption monthlyLimit(
        "monthly-limit", "Monthly data-consumption limit in GB (default 50).", "gb");
    const QCommandLineOption trafficLogLimit(
        "traffic-log-limit", "Traffic-log entries kept; older ones are dropped (default 5000).",
        "entries");
    const QCommandLineOption dataSources(
        "data-sources",
        "Comma-separated data sources to offer instead of this machine's traffic and network "
        "interfaces, as get_data_source lists them (e.g. "
        "local_traffic_capture,network_interface_eth0); an empty value offers none.",
        "list");
    const QCommandLineOption refreshTimeScale(
        "refresh-time-scale",
        "Divide the refresh periods of running platform rules by this factor, so a \"5m\" "
        "refresh comes after 5 s at 60 (default 1).",
        "factor");
    const QCommandLineOption extraServices(
        "extra-services",
        "Publish this many more online services after the demo ones, each with an address of its "
        "own (default 0).",
        "n");
    // Declaring an option is not enough: one that is missing from these add calls is rejected as
    // unknown. The help lists options in the order they are added, which puts these three ahead of
    // the large group below.
    parser.addOptions({dataSources, refreshTimeScale, extraServices});
    const QCommandLineOption seedHistory(
        "seed-history",
        "Once started, write a history of this many days of route runs into both logs, with "
        "failures and edits among them (days[,runs per day]; default 12 runs a day).",
        "days[,runs]");
    parser.addOption(seedHistory);
    const QCommandLineOption now(
        "now",
        "Start the clock of the logs (traffic, actions, data consumption, a seeded history) at "
        "this ISO 8601 time, from where it runs on; sign-in codes, tokens and route timings keep "
        "the real clock.",
        "time");
    parser.addOption(now);
    parser.addOptions(
        {rpcPath,      controlPath,    dataDir,          buildId,   probe,        wait,
         noControl,    preBootError,   newerRelease,     endOfLife, routeDelay,   retryDelay,
         chaosRate,    tokenLifetime,  exitAfter,        fault,     demoPassword, mfaPassword,
         totpSecret,   deviceToken,    webAdminPassword, ssoPort,   webPort,      trafficRate,
         monthlyLimit, trafficLogLimit});

    // Both outputs are set before the first return, so whatever the caller had in them does not
    // matter.
    shouldExit = false;
    exitCode = 0;
    // parse() only reports. process() would print and end the process by itself, on an error as
    // well as on --help, which is why both cases are handled by hand here.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        shouldExit = true;
        exitCode = 2;
        return {};
    }
    if (parser.isSet("help")) {
        std::printf("%s", qPrintable(parser.helpText()));
        shouldExit = true;
        return {};
    }
    SimOptions options;
    // A flag given with an empty value still counts as set and wins, as for the other text options
    // below.
    options.rpcPath =
        parser.isSet(rpcPath) ? parser.value(rpcPath) : QString::fromStdString(config::RPC_PATH());
    // Needs rpcPath settled first, since the default derives from it: a base of "demo" gives
    // "demo_ctl".
    options.controlPath =
        parser.isSet(controlPath) ? parser.value(controlPath) : options.rpcPath + "_ctl";
    // From here on an empty path is the one sign for "no control endpoint", and the word itself
    // goes no further.
    if (options.controlPath == "none") {
        options.controlPath.clear();
    }
    options.dataDir = parser.isSet(dataDir) ? parser.value(dataDir) : defaultDataDir();
    options.buildId = parser.isSet(buildId) ? parser.value(buildId)
                                            : QString::fromStdString(config::shortCommitSha());
    options.probe = parser.isSet(probe);
    options.readControl = !parser.isSet(noControl);
    // Assigned only when the flag is there, so an error with an empty text stays distinct from no
    // error at all.
    if (parser.isSet(preBootError)) {
        options.preBootError = parser.value(preBootError);
    }
    options.newerRelease = parser.isSet(newerRelease);
    options.endOfLife = parser.isSet(endOfLife);
    // values() returns every occurrence in the order typed, where value() would give only the last
    // one.
    options.faultCommands = parser.values(fault);
    // An empty value leaves the list empty but set, which means "offer none"; without the flag the
    // optional stays unset and the machine's own sources apply. Blanks around names are cut and
    // empty parts skipped, so "a, b,,c" gives a, b and c.
    if (parser.isSet(dataSources)) {
        std::vector<std::string> sources;
        for (const QString& source : parser.value(dataSources).split(',', Qt::SkipEmptyParts)) {
            sources.push_back(source.trimmed().toStdString());
        }
        options.dataSources = std::move(sources);
    }
    // Both are passed on as typed, without a check of their format here. An unset flag gives an
    // empty string.
    options.seedHistory = parser.value(seedHistory);
    options.now = parser.value(now);

    // Ports are read into ints because a quint16 could not show that a number is too large: 70000
    // would arrive as 4464.
    int sso = 0;
    int web = SimOptions::kDefaultWebPort;
    // The chain stops at the first bad option, so one run names one mistake even when there are
    // several. The minimums differ for a reason seen in the defaults' meaning: 0 is a real setting
    // for ports, lifetime and request count, while the retry wait and the log limit start at 1.
    bool valid = readInt(parser, wait, 0, options.waitSeconds) &&
                 readInt(parser, routeDelay, 0, options.routeDelayMs) &&
                 readInt(parser, retryDelay, 1, options.retryDelayMs) &&
                 readInt(parser, tokenLifetime, 0, options.tokenLifetimeSeconds) &&
                 readInt(parser, exitAfter, 0, options.exitAfterRequests) &&
                 readInt(parser, ssoPort, 0, sso) && readInt(parser, webPort, 0, web) &&
                 readInt(parser, trafficRate, 0, options.trafficRateKBps) &&
                 readInt(parser, trafficLogLimit, 1, options.trafficLogLimit) &&
                 readInt(parser, extraServices, 0, options.extraServices);
    // readInt checks only a lower bound, so the upper end of the port range is tested here.
    valid = valid && sso <= 65535 && web <= 65535;
    // These casts also run when the check has just failed; the wrapped values go nowhere, because
    // the invalid case returns default options below.
    options.ssoPort = static_cast<quint16>(sso);
    options.webPort = static_cast<quint16>(web);
    // The fractional settings are tested only while everything before was valid. A rate of 0 is
    // allowed here, as it turns random losses off.
    if (valid && parser.isSet(chaosRate)) {
        bool ok = false;
        options.chaosRatePerHour = parser.value(chaosRate).toDouble(&ok);
        valid = ok && options.chaosRatePerHour >= 0;
    }
    // Unlike the loss rate, a limit of 0 is refused.
    if (valid && parser.isSet(monthlyLimit)) {
        bool ok = false;
        options.monthlyLimitGB = parser.value(monthlyLimit).toDouble(&ok);
        valid = ok && options.monthlyLimitGB > 0;
    }
    // The factor is a divisor, so 0 has to be kept out. Fractions are accepted and stretch the
    // periods: at 0.5 a "5m" refresh comes after ten minutes.
    if (valid && parser.isSet(refreshTimeScale)) {
        bool ok = false;
        options.refreshTimeScale = parser.value(refreshTimeScale).toDouble(&ok);
        valid = ok && options.refreshTimeScale > 0;
    }
    // Follows readInt's own message when that found the mistake. For a port above the range or a
    // bad fractional number this is the only message.
    if (!valid) {
        std::fprintf(stderr, "drevikd-sim: invalid number in the arguments (see --help)\n");
        shouldExit = true;
        exitCode = 2;
        return {};
    }

    // The order is flag, then environment variable, then built-in default. An empty flag value is
    // taken as it is, whereas an empty variable falls through to the default.
    const auto secret = [&parser](const QCommandLineOption& option, const char* variable,
                                  const QString& fallback) {
        return parser.isSet(option) ? parser.value(option) : fromEnvironment(variable, fallback);
    };
    options.demo.demoPassword =
        secret(demoPassword, "DREVIKD_SIM_DEMO_PASSWORD", DemoSettings::defaultDemoPassword());
    options.demo.mfaPassword =
        secret(mfaPassword, "DREVIKD_SIM_MFA_PASSWORD", DemoSettings::defaultMfaPassword());
    options.demo.totpSecret =
        secret(totpSecret, "DREVIKD_SIM_TOTP_SECRET", DemoSettings::defaultTotpSecret());
    options.demo.deviceToken =
        secret(deviceToken, "DREVIKD_SIM_DEVICE_TOKEN", DemoSettings::defaultDeviceToken());
    options.demo.webAdminPassword = secret(webAdminPassword, "DREVIKD_SIM_WEB_ADMIN_PASSWORD",
                                           DemoSettings::defaultWebAdminPassword());
    return options;
}

}  // namespace drevik::sim
