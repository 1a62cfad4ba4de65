#pragma once

#include <QByteArray>
#include <QString>

namespace drevik::test {

// Sends control commands to a drevikd-sim through its control endpoint (<base>_ctl) and waits
// for the answer, so a fault is in force before the next request goes out.
class SimControl {
public:
    explicit SimControl(QString rpcPath) : path_(std::move(rpcPath) + "_ctl") {}

    // The answer line ("ok ...", "error: ..."), or an empty text when the service did not answer.
    QByteArray send(const QByteArray& command) const;
    // True when the answer begins with "ok".
    bool ok(const QByteArray& command) const { return send(command).startsWith("ok"); }

private:
    QString path_;
};

}  // namespace drevik::test
