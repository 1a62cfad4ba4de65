/*
 * Runs the command-line tool for the tests, either once to its end or as a listener left running.
 * A one-off run starts the process, feeds and closes its input, then waits in a local event loop
 * and collects exit code and streams. The listener gathers output through a signal, so it gains
 * lines only while events are processed. A run that fails to start or end reports exit code -1 and
 * a text in its error.
 */
#include "CtlProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>

namespace drevik::test {
namespace {

QString program() {
    return qEnvironmentVariable("DREVIKCTL");
}

}  // namespace

QProcessEnvironment clientEnvironment(const QString& rpcPath, const QString& runtimeDir,
                                      const QString& configHome) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DREVIK_RPC_PATH", rpcPath);
    environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    environment.insert("XDG_CONFIG_HOME", configHome);
    environment.insert("XDG_STATE_HOME", configHome + "/state");
    // Callers match English message texts, so the language must not follow the machine's.
    environment.insert("LANGUAGE", "en");
    return environment;
}

const QJsonObject CtlRun::json() const {
    return QJsonDocument::fromJson(output).object();
}

std::string CtlRun::describe() const {
    return "exit " + std::to_string(exitCode) + "\nstdout: " + output.toStdString() +
           "\nstderr: " + error.right(2000).toStdString();
}

CtlRun runCtl(const QProcessEnvironment& environment, const QStringList& arguments,
              const QByteArray& input, const QString& workingDirectory) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty()) {
        process.setWorkingDirectory(workingDirectory);
    }
    process.start(program(), arguments);
    CtlRun run;
    if (!process.waitForStarted(30000)) {
        run.error = process.errorString().toUtf8();
        return run;
    }
    process.write(input);
    // Qt closes the channel once the buffered input is written; a command reading to end of input
    // would otherwise hang.
    process.closeWriteChannel();
    return finishWithEvents(process);
}

CtlRun finishWithEvents(QProcess& process) {
    CtlRun run;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A bound for a busy machine; a command answers in well under a second.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    // A process that has already ended emits no further finished signal, so entering the loop
    // would sit out the whole 120 seconds.
    if (process.state() != QProcess::NotRunning) {
        loop.exec();
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        run.error = "did not end";
        return run;
    }
    // After a crash the exit code means nothing, hence -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.error = process.readAllStandardError();
    return run;
}

CtlListener::CtlListener(const QProcessEnvironment& environment, const QStringList& arguments) {
    process_.setProcessEnvironment(environment);
    QObject::connect(&process_, &QProcess::readyReadStandardOutput,
                     [this] { output_ += process_.readAllStandardOutput(); });
    process_.start(program(), arguments);
}

// output_ is destroyed before process_, so the process has to end here, while the lambda can still
// append.
CtlListener::~CtlListener() {
    process_.kill();
    process_.waitForFinished();
}

bool CtlListener::waitForLines(int count, std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    while (lines().size() < count && !deadline.hasExpired() &&
           process_.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    // Picks up what a process that just exited left unread, before the final count.
    output_ += process_.readAllStandardOutput();
    return lines().size() >= count;
}

QList<QByteArray> CtlListener::lines() const {
    QList<QByteArray> all = output_.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece; dropping it gives two lines.
    all.removeAll(QByteArray());
    return all;
}

}  // namespace drevik::test
