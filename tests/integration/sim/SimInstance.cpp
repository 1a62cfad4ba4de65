/*
 * Runs one simulator process at a time and collects what it prints. start launches it and reads
 * until its endpoints listen; terminate, kill and waitForExit end it or wait for its end, and
 * drain the pipe into output_, which keeps growing across restarts. The temporary directory
 * belongs to the object and not to the process, so a second start works on the data the first one
 * left. control opens a new local socket for each command.
 */
#include "SimInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include "sim/SimListening.h"

namespace drevik::simtest {

SimInstance::SimInstance() {
    // Unix socket paths are limited to about 100 bytes, so the base stays short.
    rpcPath_ = directory_.path() + "/ep/drevikd";
    dataDir_ = directory_.path() + "/data";
}

SimInstance::~SimInstance() {
    // Ends the process before the members are destroyed, so it no longer writes to directory_
    // while QTemporaryDir removes it.
    kill();
}

bool SimInstance::start(const QStringList& extraArguments) {
    const QString binary = qEnvironmentVariable("DREVIKD_SIM");
    // While one process runs, a second on the same endpoint and data directory is refused; once it
    // has ended, start may be called again.
    if (binary.isEmpty() || isRunning()) {
        return false;
    }
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{"--rpc-path",   rpcPath_,     "--data-dir", dataDir_,
                          "--no-control", "--web-port", "0"};
    arguments << extraArguments;
    process_->start(binary, arguments);
    if (!process_->waitForStarted(5000)) {
        return false;
    }
    // A service that writes a long history before it listens takes a while under the sanitizers.
    if (!sim::waitUntilListening(*process_, output_, QDeadlineTimer(60000))) {
        // Takes in what was printed before the failure. The process may still be running here; the
        // destructor then kills it.
        output();
        return false;
    }
    return true;
}

int SimInstance::terminate() {
    if (!process_) {
        return -1;
    }
    process_->terminate();
    return waitForExit();
}

int SimInstance::waitForExit() {
    if (!process_) {
        return -1;
    }
    if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(15000)) {
        return -1;
    }
    output();
    // A death by signal counts as a crash exit and gives -1, so 0 means a normal end.
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

void SimInstance::kill() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
    output();
}

bool SimInstance::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

std::string SimInstance::control(const std::string& command) {
    QLocalSocket socket;
    socket.connectToServer(rpcPath_ + "_ctl");
    if (!socket.waitForConnected(5000)) {
        return "error: no control endpoint";
    }
    socket.write(QByteArray::fromStdString(command) + "\n");
    socket.flush();
    QByteArray reply;
    QDeadlineTimer deadline(10000);
    while (!reply.endsWith('\n') && !deadline.hasExpired()) {
        // A 100 ms slice without data ends the loop only if the connection is gone; otherwise it
        // goes on until a newline or the 10 s deadline.
        if (!socket.waitForReadyRead(100) && socket.state() != QLocalSocket::ConnectedState) {
            break;
        }
        reply += socket.readAll();
    }
    socket.abort();
    // The result is the last line; a preface (help) comes before it.
    const QList<QByteArray> lines = reply.trimmed().split('\n');
    return lines.isEmpty() ? std::string() : lines.last().toStdString();
}

bool SimInstance::waitForOutput(const QByteArray& text, qsizetype from) {
    return process_ && sim::waitForOutput(*process_, output_, text, from, QDeadlineTimer(15000));
}

QByteArray SimInstance::output() {
    if (process_) {
        // What the process has written may still wait in the pipe.
        while (process_->state() == QProcess::Running && process_->waitForReadyRead(100)) {
            output_ += process_->readAll();
        }
        // Takes the bytes left after 100 ms of silence or the end of the process.
        output_ += process_->readAll();
    }
    return output_;
}

}  // namespace drevik::simtest
