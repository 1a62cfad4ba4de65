#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

class QProcess;

namespace drevik::sim {

// What drevikd-sim prints once its endpoints listen, the control endpoint included.
inline constexpr const char* kListeningLine = "drevikd-sim: listening at ";

// Reads a started drevikd-sim's standard output into `output` as it comes, until the service
// says it listens; false when it exits or the deadline passes first.
bool waitUntilListening(QProcess& process, QByteArray& output, QDeadlineTimer deadline);

}  // namespace drevik::sim
