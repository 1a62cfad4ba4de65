/*
 * Accepts local connections and runs each line they send through SimControl, writing the result
 * back on the same socket. Nothing is served until listen succeeds; from then on Qt's signals
 * drive accept and the read handler. The clients all act on one shared SimControl.
 */
#include "sim/control/ControlEndpoint.h"

#include <QLocalSocket>

#include "runtime/log/Logger.h"

namespace drevik::sim {

namespace {
constexpr qint64 kMaxEndpointCommandBytes = 1024 * 1024;
}

ControlEndpoint::ControlEndpoint(SimControl& control, QString path, QObject* parent)
    : QObject(parent), control_(control), path_(std::move(path)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &ControlEndpoint::accept);
}

bool ControlEndpoint::listen(QString& reason) {
    // On Unix a socket file left by a crashed process would make listen fail.
    QLocalServer::removeServer(path_);
    if (!server_.listen(path_)) {
        reason = path_ + ": " + server_.errorString();
        return false;
    }
    return true;
}

void ControlEndpoint::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Otherwise closed sockets would pile up as children of the server until it is destroyed.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().trimmed();
                if (line.isEmpty()) {
                    continue;
                }
                const ControlResult result = control_.execute(line.toStdString());
                log::logger().info("drevikd-sim: control: " + line.left(200).toStdString() +
                                   " -> " + result.line().substr(0, 200));
                socket->write(QByteArray::fromStdString(result.line()) + "\n");
            }
            // Complete lines are consumed by now, so this measures one unfinished line.
            if (socket->bytesAvailable() > kMaxEndpointCommandBytes) {
                socket->abort();
            }
        });
    }
}

}  // namespace drevik::sim
