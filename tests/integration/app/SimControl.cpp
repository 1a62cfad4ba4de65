/*
 * Sends one command over a connection of its own and blocks until a whole answer line is there; a
 * wait that times out gives empty text.
 */
#include "SimControl.h"

#include <QLocalSocket>

namespace drevik::test {

QByteArray SimControl::send(const QByteArray& command) const {
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(5000)) {
        return {};
    }
    socket.write(command + "\n");
    socket.waitForBytesWritten(5000);
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(10000)) {
            return {};
        }
    }
    return socket.readLine().trimmed();
}

}  // namespace drevik::test
