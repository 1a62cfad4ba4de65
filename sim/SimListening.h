#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

class QProcess;

namespace drevik::sim {

// What drevikd-sim prints once its endpoints listen, the control endpoint included.
inline constexpr const char* kListeningLine = "drevikd-sim: listening at ";
// What it prints once its endpoints listen again after a restart.
inline constexpr const char* kRestartedLine = "drevikd-sim: restarted";

// Reads a started process's standard output into `output` as it comes, until `text` shows up
// past `from`; false when the process exits or the deadline passes first.
bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& text, qsizetype from,
                   QDeadlineTimer deadline);

// Waits until a just started drevikd-sim says it listens.
inline bool waitUntilListening(QProcess& process, QByteArray& output, QDeadlineTimer deadline) {
    return waitForOutput(process, output, kListeningLine, output.size(), deadline);
}

}  // namespace drevik::sim
