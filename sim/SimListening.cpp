/*
 * Gathers a child process's standard output until a wanted text appears; each round searches again
 * from the same offset, so a text split across two reads is found.
 */
#include "sim/SimListening.h"

#include <QProcess>

namespace drevik::sim {

bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& text, qsizetype from,
                   QDeadlineTimer deadline) {
    while (output.indexOf(text, from) < 0) {
        if (deadline.hasExpired() || process.state() != QProcess::Running) {
            return false;
        }
        if (process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            output += process.readAllStandardOutput();
        }
    }
    return true;
}

}  // namespace drevik::sim
