#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace drevik::simtest {

// A drevikd-sim process (from DREVIKD_SIM) on a private endpoint and data directory. It can be
// stopped, killed and started again on the same directory, and driven through its control
// endpoint.
class SimInstance {
public:
    SimInstance();
    ~SimInstance();

    // Starts with the base arguments plus these and waits until it says its endpoints listen.
    bool start(const QStringList& extraArguments = {});
    // SIGTERM; the exit code, or -1 when it did not end.
    int terminate();
    // SIGKILL, as kill -9.
    void kill();
    // Waits for the process to end by itself; its exit code, or -1.
    int waitForExit();
    bool isRunning() const;

    // One control command; the result line ("ok ...", "error: ...").
    std::string control(const std::string& command);

    std::string rpcPath() const { return rpcPath_.toStdString(); }
    QString dataDir() const { return dataDir_; }
    QString stateFile() const { return dataDir_ + "/state.json"; }
    // Everything the process printed so far.
    QByteArray output();
    // Waits until the process prints `text` past `from` in its output; false when it exits first.
    bool waitForOutput(const QByteArray& text, qsizetype from);

private:
    QTemporaryDir directory_;
    QString rpcPath_;
    QString dataDir_;
    std::unique_ptr<QProcess> process_;
    QByteArray output_;
};

}  // namespace drevik::simtest
