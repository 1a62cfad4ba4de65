#include "sim/SimListening.h"

#include <QProcess>

namespace drevik::sim {

bool waitUntilListening(QProcess& process, QByteArray& output, QDeadlineTimer deadline) {
    const QByteArray listening(kListeningLine);
    const qsizetype from = output.size();
    while (output.indexOf(listening, from) < 0) {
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
