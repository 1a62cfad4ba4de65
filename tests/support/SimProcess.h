#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace drevik::test {

// A drevikd-sim process on a private endpoint and data directory, for tests against the real
// simulated service. The binary comes from the DREVIKD_SIM environment variable.
class SimProcess {
public:
    // The endpoint base and data directory live in a fresh temporary directory; DREVIK_RPC_PATH
    // is set to the base for this process, so the client under test finds it.
    SimProcess();
    ~SimProcess();

    // Starts the service with extra arguments and waits until its endpoints answer.
    bool start(const QStringList& extraArguments = {},
               std::chrono::milliseconds timeout = std::chrono::seconds(15));
    // Sends one control command line ("event {...}", "disconnect", "quit") to its standard input.
    void command(const QByteArray& line);
    void kill();
    bool isRunning() const;

    QString rpcPath() const { return rpcPath_; }
    QString dataDir() const { return dataDir_; }
    QByteArray output() const;

private:
    QTemporaryDir directory_;
    QString rpcPath_;
    QString dataDir_;
    std::unique_ptr<QProcess> process_;
    mutable QByteArray output_;
};

}  // namespace drevik::test
