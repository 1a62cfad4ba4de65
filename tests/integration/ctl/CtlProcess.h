#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <string>

namespace drevik::test {

// In a client window's output: the access page's first load read the stored hops, so the window
// is signed in and shows the page.
inline constexpr char kAccessPageLoaded[] = "get_access_route_constraint ==>";

// The environment of a client and its tool on `rpcPath`, with runtime and configuration
// directories of the test's own.
QProcessEnvironment clientEnvironment(const QString& rpcPath, const QString& runtimeDir,
                                      const QString& configHome);

// What one run of drevikctl (the binary DREVIKCTL names) left.
struct CtlRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray error;

    // The standard output as one JSON object; empty when it is none.
    const QJsonObject json() const;
    // For a failure message.
    std::string describe() const;
};

// Runs drevikctl to its end with `input` on its standard input, in `workingDirectory` when one
// is given.
CtlRun runCtl(const QProcessEnvironment& environment, const QStringList& arguments,
              const QByteArray& input = {}, const QString& workingDirectory = {});

// Waits for a started drevikctl to end with the event loop running, so a client window the test
// started goes on being read: a window blocked on a full output pipe would answer nobody.
CtlRun finishWithEvents(QProcess& process);

// A drevikctl that keeps running (status --listen), its output gathered as it comes.
class CtlListener {
public:
    CtlListener(const QProcessEnvironment& environment, const QStringList& arguments);
    ~CtlListener();

    // Runs the event loop until the output holds `count` lines; false when the time ran out.
    bool waitForLines(int count, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    QList<QByteArray> lines() const;

private:
    QProcess process_;
    QByteArray output_;
};

}  // namespace drevik::test
