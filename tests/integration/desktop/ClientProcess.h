#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <string>

namespace drevik::test {

// A drevik-orlu process (the binary named by DREVIK_ORLU) offscreen, with its standard output
// and error gathered as they come.
class ClientProcess {
public:
    explicit ClientProcess(const QProcessEnvironment& environment,
                           QString program = qEnvironmentVariable("DREVIK_ORLU"));
    ~ClientProcess();

    void start(const QStringList& arguments = {});
    // Runs the event loop until the output holds `text`; false when the time ran out or the
    // process ended without it.
    bool waitForOutput(const QByteArray& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // The same, for `text` at or after the output's position `from`.
    bool waitForOutputAfter(qsizetype from, const QByteArray& text,
                            std::chrono::milliseconds timeout = std::chrono::seconds(30));
    bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // SIGKILL: nothing of the program's own runs.
    void kill();

    QByteArray output();
    // The last lines of the output, for a failure message: the whole of it buries the point.
    std::string tail();
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }

private:
    QProcess process_;
    QString program_;
    QByteArray output_;
};

}  // namespace drevik::test
