#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace drevik::bench {

// A drevikd-sim on an endpoint and data directory of its own, for benchmarks that need the real
// service. The binary is $DREVIKD_SIM, else the one this build made.
class BenchSim {
public:
    BenchSim();
    ~BenchSim();

    // Writes a file into the data directory before the start (a stored traffic log, say).
    bool seed(const QString& fileName, const QByteArray& contents);
    // Starts the service with this build's identifier and no route delay, and waits until it
    // says its endpoints listen, the control endpoint included. What it logs afterwards is read
    // whenever the event loop runs: a benchmark that runs none for long must process events now
    // and then.
    bool start(const QStringList& extraArguments = {});
    // One control command; true when the service answered "ok".
    bool control(const QByteArray& command);
    // Stores a token through the service link, as a sign-in would; true once the service took it.
    bool storeToken(const std::string& token);

    QString rpcPath() const { return rpcPath_; }
    QString dataDir() const { return directory_.path() + "/data"; }

private:
    QTemporaryDir directory_;
    QString rpcPath_;
    QProcess process_;
};

}  // namespace drevik::bench
