/*
 * Runs the simulator as a child process and sends it commands over a local socket. The constructor
 * fixes the endpoint path and exports it to the environment, start() launches the program with
 * that path and then calls control() until a command succeeds, and the destructor kills a child
 * that still runs.
 */
#include "SoakService.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include "config/BuildConfig.h"

namespace drevik::bench {

SoakService::SoakService() {
    rpcPath_ = directory_.path() + "/drevikd";
    qputenv(config::kRpcPathEnvironmentVariable, rpcPath_.toLocal8Bit());
}

SoakService::~SoakService() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool SoakService::start() {
    const QString binary = qEnvironmentVariableIsSet("DREVIKD_SIM")
                               ? qEnvironmentVariable("DREVIKD_SIM")
                               : QStringLiteral(DREVIKD_SIM_PATH);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(binary, {"--rpc-path", rpcPath_, "--data-dir", directory_.path() + "/data",
                            "--no-control", "--route-delay", "0", "--build-id",
                            QString::fromStdString(config::shortCommitSha())});
    if (!process_.waitForStarted(5000)) {
        return false;
    }
    // A started process has not necessarily opened its endpoints, so "status" is repeated until it
    // is answered. The deadline is read only between tries; a try that blocks can carry the call
    // past 15 s.
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        if (control("status")) {
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

bool SoakService::control(const QByteArray& command) {
    QLocalSocket socket;
    socket.connectToServer(rpcPath_ + "_ctl");
    if (!socket.waitForConnected(2000)) {
        return false;
    }
    socket.write(command + "\n");
    // A reply may come in fragments, so this waits for a whole line; each fragment restarts the 10
    // s limit.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(10000)) {
            return false;
        }
    }
    return socket.readLine().startsWith("ok");
}

}  // namespace drevik::bench
