#include "sim/SimOptions.h"

#include <QCommandLineParser>
#include <QStandardPaths>

#include <cstdio>

#include "config/BuildConfig.h"

namespace drevik::sim {

QString SimOptions::defaultDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/drevikd-sim";
}

SimOptions SimOptions::parse(const QStringList& arguments, int& exitCode, bool& shouldExit) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Simulated drevikd service for the Drevik ORLU client.\n\n"
        "Creates the two service endpoints (<base>_tx, written by the service, and <base>_rx,\n"
        "read by it), serves one client at a time and answers the JSON-line protocol. Logs go\n"
        "to standard output.\n\n"
        "Control commands, one per line on standard input:\n"
        "  event <json>   push an event envelope whose body is <json> to the current client\n"
        "  disconnect     close the current client's endpoints (the client sees a lost link)\n"
        "  quit           stop the service");
    parser.addHelpOption();
    QCommandLineOption rpcPath(
        "rpc-path",
        "Endpoint base (default: $DREVIK_RPC_PATH, else the built-in base, here " +
            QString::fromStdString(config::defaultRpcPath()) + ").",
        "base");
    QCommandLineOption dataDir("data-dir",
                               "Directory holding the service's state (default: " +
                                   defaultDataDir() + ").",
                               "dir");
    QCommandLineOption buildId("build-id",
                               "Build identifier reported by get_service_info (default: " +
                                   QString::fromStdString(config::shortCommitSha()) + ").",
                               "id");
    QCommandLineOption probe("probe",
                             "Exit 0 when a service answers at the endpoint base, 1 otherwise.");
    QCommandLineOption wait("wait", "With --probe: keep trying for this many seconds.", "seconds",
                            "0");
    QCommandLineOption noControl("no-control", "Do not read control commands from standard input.");
    parser.addOptions({rpcPath, dataDir, buildId, probe, wait, noControl});

    shouldExit = false;
    exitCode = 0;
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
    options.rpcPath = parser.isSet(rpcPath) ? parser.value(rpcPath)
                                            : QString::fromStdString(config::RPC_PATH());
    options.dataDir = parser.isSet(dataDir) ? parser.value(dataDir) : defaultDataDir();
    options.buildId = parser.isSet(buildId) ? parser.value(buildId)
                                            : QString::fromStdString(config::shortCommitSha());
    options.probe = parser.isSet(probe);
    options.waitSeconds = parser.value(wait).toInt();
    options.readControl = !parser.isSet(noControl);
    return options;
}

}  // namespace drevik::sim
