#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace drevik::bench {

// A drevikd-sim on a private endpoint and data directory for the soak, driven through its
// control endpoint. Sets DREVIK_RPC_PATH so the client in this process finds it.
class SoakService {
public:
    SoakService();
    ~SoakService();

    bool start();
    // One control command; true when the service answered "ok".
    bool control(const QByteArray& command);

private:
    QTemporaryDir directory_;
    QString rpcPath_;
    QProcess process_;
};

}  // namespace drevik::bench
