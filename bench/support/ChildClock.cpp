/*
 * Times how long a program takes to print a marker. The constructor only stores the command; each
 * millisecondsTo() call runs a new process, gathers its output in output_ and leaves it there for
 * lastOutput() until the next run clears it.
 */
#include "support/ChildClock.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>

namespace drevik::bench {

ChildClock::ChildClock(QString program, QStringList arguments, QProcessEnvironment environment)
    : program_(std::move(program)),
      arguments_(std::move(arguments)),
      environment_(std::move(environment)) {}

std::optional<double> ChildClock::millisecondsTo(const QByteArray& marker,
                                                 std::chrono::milliseconds timeout) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.setStandardErrorFile(QProcess::nullDevice());
    output_.clear();
    std::optional<double> elapsed;
    // Set before the launch, so starting and waiting share one time limit.
    QDeadlineTimer deadline(timeout);
    QElapsedTimer clock;
    clock.start();
    process.start(program_, arguments_);
    if (process.waitForStarted(static_cast<int>(timeout.count()))) {
        // Only the unread tail can hold the marker's start, so each check looks at what came
        // last and the few bytes before it.
        qsizetype searchedUpTo = 0;
        while (!deadline.hasExpired() &&
               process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            // Taken before the output is copied and searched, so that work is not counted.
            const qint64 at = clock.nsecsElapsed();
            output_ += process.readAllStandardOutput();
            if (output_.indexOf(marker, searchedUpTo) >= 0) {
                elapsed = static_cast<double>(at) / 1e6;
                break;
            }
            // With a 5-byte marker and 100 bytes read, the next search begins at 95; a marker cut
            // by the read starts at 96 or later and is still found.
            searchedUpTo = std::max<qsizetype>(0, output_.size() - marker.size());
        }
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    return elapsed;
}

}  // namespace drevik::bench
