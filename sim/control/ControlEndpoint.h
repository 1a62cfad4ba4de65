#pragma once

#include <QLocalServer>
#include <QObject>

#include "sim/control/SimControl.h"

namespace drevik::sim {

// The control channel: a local endpoint beside the service's two, private to this user. Each
// line a client writes (UTF-8) is one command; each is answered with one line, "ok", "ok ..." or
// "error: ...".
class ControlEndpoint : public QObject {
    Q_OBJECT
public:
    ControlEndpoint(SimControl& control, QString path, QObject* parent = nullptr);
    bool listen(QString& reason);

private:
    void accept();

    SimControl& control_;
    QString path_;
    QLocalServer server_;
};

}  // namespace drevik::sim
