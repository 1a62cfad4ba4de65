/*
 * Runs the simulator binary as a child process with its socket path and data directory under one
 * temporary folder. The constructor fixes both paths and publishes the socket path in the
 * environment, start() launches the binary and waits until it listens, and kill() ends it. Output
 * read from the child gathers in output_, which outlives the process object, so output() still
 * answers after kill().
 */
#include "support/SimProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include "config/BuildConfig.h"
#include "sim/SimListening.h"

namespace drevik::test {

SimProcess::SimProcess() {
    // Unix socket paths are limited to about 100 bytes, so keep the base short.
    directory_.setAutoRemove(true);
    rpcPath_ = directory_.path() + "/ep/drevikd";
    dataDir_ = directory_.path() + "/data";
    qputenv(config::kRpcPathEnvironmentVariable, rpcPath_.toLocal8Bit());
}

SimProcess::~SimProcess() {
    kill();
}

bool SimProcess::start(const QStringList& extraArguments, std::chrono::milliseconds timeout) {
    const QString binary = qEnvironmentVariable("DREVIKD_SIM");
    if (binary.isEmpty()) {
        return false;
    }
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Side by side, each on a free port of its own; a test may still name one.
    QStringList arguments{"--rpc-path", rpcPath_, "--data-dir", dataDir_, "--web-port", "0"};
    arguments << extraArguments;
    process_->start(binary, arguments);
    if (!process_->waitForStarted(5000)) {
        return false;
    }
    return sim::waitUntilListening(*process_, output_, QDeadlineTimer(timeout));
}

void SimProcess::command(const QByteArray& line) {
    if (process_) {
        process_->write(line + "\n");
        process_->waitForBytesWritten(1000);
    }
}

// Draining the pipe has to come before the reset, because unread output is lost with the QProcess.
// Without a process, as before start() or on a second call, this does nothing.
void SimProcess::kill() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
    if (process_) {
        output_ += process_->readAll();
    }
    process_.reset();
}

bool SimProcess::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

QByteArray SimProcess::output() const {
    if (process_) {
        // readAll() empties the process buffer, so the bytes are appended here to keep repeated
        // calls complete.
        output_ += process_->readAll();
    }
    return output_;
}

}  // namespace drevik::test
