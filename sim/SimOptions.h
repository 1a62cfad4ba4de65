#pragma once

#include <QString>
#include <QStringList>

namespace drevik::sim {

// What drevikd-sim was started with.
struct SimOptions {
    QString rpcPath;       // endpoint base; "_tx" and "_rx" are appended
    QString dataDir;       // where the state lives
    QString buildId;       // reported by get_service_info
    bool probe = false;    // only check whether a service answers at rpcPath
    int waitSeconds = 0;   // with probe: keep trying this long
    bool readControl = true;  // read control commands from standard input

    // Parses the arguments; on --help or an error prints to stdout/stderr and sets exitCode.
    static SimOptions parse(const QStringList& arguments, int& exitCode, bool& shouldExit);
    static QString defaultDataDir();
};

}  // namespace drevik::sim
