/*
 * Runs the simulator as a child process beside a benchmark. Files are seeded first, start()
 * launches the program and returns once its output shows that it listens, and then control()
 * reaches it over a local socket and storeToken() through an RPC client. The paths they use lie
 * under one temporary directory that is removed with the object.
 */
#include "support/BenchSim.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <QCoro/QCoroTask>

#include <cstdio>

#include "config/BuildConfig.h"
#include "link/RPCClient.h"
#include "sim/SimListening.h"

namespace drevik::bench {

namespace {

// Lets storeToken() run the link's coroutines from plain code. The outcome comes back through the
// two flags: `over` is set last, after success and failure alike, so the caller's loop need not
// wait for its deadline. The token is taken by value, so the coroutine owns it across suspensions.
QCoro::Task<void> startAndStore(link::RPCClient& client, std::string token, bool& stored,
                                bool& over) {
    try {
        co_await client.start();
        co_await client.setToken(std::move(token));
        stored = true;
    } catch (...) {
        stored = false;
    }
    over = true;
}

}  // namespace

BenchSim::BenchSim() : rpcPath_(directory_.path() + "/drevikd") {
    // Made here so that seed() can write before the service has ever run.
    QDir().mkpath(dataDir());
}

BenchSim::~BenchSim() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // The child should be gone before the members are destroyed, as directory_ then deletes
        // the files it works on.
        process_.waitForFinished(5000);
    }
}

bool BenchSim::seed(const QString& fileName, const QByteArray& contents) {
    QFile file(dataDir() + "/" + fileName);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

bool BenchSim::start(const QStringList& extraArguments) {
    const QString binary = qEnvironmentVariableIsSet("DREVIKD_SIM")
                               ? qEnvironmentVariable("DREVIKD_SIM")
                               : QStringLiteral(DREVIKD_SIM_PATH);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(binary,
                   QStringList{"--rpc-path", rpcPath_, "--data-dir", dataDir(), "--no-control",
                               "--web-port", "0", "--route-delay", "0", "--build-id",
                               QString::fromStdString(config::shortCommitSha())} +
                       extraArguments);
    if (!process_.waitForStarted(5000)) {
        return false;
    }
    QByteArray output;
    if (!sim::waitUntilListening(process_, output, QDeadlineTimer(15000))) {
        // Only the end of a long output is shown, at most 4000 bytes.
        std::fputs(output.right(4000).constData(), stderr);
        return false;
    }
    // What it logs later is not read; a full pipe would stall it.
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_,
                     [this] { process_.readAllStandardOutput(); });
    return true;
}

bool BenchSim::control(const QByteArray& command) {
    QLocalSocket socket;
    socket.connectToServer(rpcPath_ + "_ctl");
    if (!socket.waitForConnected(2000)) {
        return false;
    }
    socket.write(command + "\n");
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(10000)) {
            return false;
        }
    }
    return socket.readLine().startsWith("ok");
}

bool BenchSim::storeToken(const std::string& token) {
    link::RPCClient client(rpcPath_.toStdString());
    bool stored = false;
    bool over = false;
    auto task = startAndStore(client, token, stored, over);
    QDeadlineTimer deadline(15000);
    while (!over && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    client.stop();
    // Still false if time ran out, since only a completed setToken() sets it.
    return stored;
}

}  // namespace drevik::bench
