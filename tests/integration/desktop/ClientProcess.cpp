/*
 * Runs a client program and gathers its output in one buffer that only grows, so a position found
 * in it stays valid for later searches. The waits drain the process into that buffer before they
 * give up, and text written just before the process ended is still found.
 */
#include "ClientProcess.h"

#include <QDeadlineTimer>

namespace drevik::test {

ClientProcess::ClientProcess(const QProcessEnvironment& environment, QString program)
    : program_(std::move(program)) {
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

ClientProcess::~ClientProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

void ClientProcess::start(const QStringList& arguments) {
    process_.start(program_, arguments);
}

QByteArray ClientProcess::output() {
    output_ += process_.readAll();
    return output_;
}

std::string ClientProcess::tail() {
    const QByteArray all = output();
    return all.right(3000).toStdString();
}

bool ClientProcess::waitForOutput(const QByteArray& text, std::chrono::milliseconds timeout) {
    return waitForOutputAfter(0, text, timeout);
}

bool ClientProcess::waitForOutputAfter(qsizetype from, const QByteArray& text,
                                       std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    while (output().indexOf(text, from) < 0) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
            return false;
        }
        // At least one millisecond, because the deadline may pass after the check above and a
        // negative value would make Qt wait without limit. Output can arrive in pieces, so the
        // loop searches the buffer again after each return.
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

bool ClientProcess::waitForExit(std::chrono::milliseconds timeout) {
    // The state is asked first because waitForFinished() returns false for a process that has
    // already ended.
    const bool ended =
        process_.state() == QProcess::NotRunning || process_.waitForFinished(int(timeout.count()));
    output();
    return ended;
}

void ClientProcess::kill() {
    process_.kill();
    process_.waitForFinished();
    output();
}

}  // namespace drevik::test
