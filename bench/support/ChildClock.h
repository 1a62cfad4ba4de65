#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace drevik::bench {

// Starts a program and measures the time from just before the start to the moment a line with
// the marker appears on its standard output; then the program is killed. The clock waits on the
// pipe, so the measuring process takes no CPU from the measured one.
class ChildClock {
public:
    ChildClock(QString program, QStringList arguments, QProcessEnvironment environment);

    // Milliseconds to the marker, or nothing if the program ended or the time ran out first.
    std::optional<double> millisecondsTo(const QByteArray& marker,
                                         std::chrono::milliseconds timeout);
    // What the last run printed on standard output, for a report when the marker never came.
    QByteArray lastOutput() const { return output_; }

private:
    QString program_;
    QStringList arguments_;
    QProcessEnvironment environment_;
    QByteArray output_;
};

}  // namespace drevik::bench
