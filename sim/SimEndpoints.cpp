#include "sim/SimEndpoints.h"

#include <QDir>
#include <QFileInfo>

#include "link/core/Utf16LeCodec.h"
#include "runtime/log/Logger.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace drevik::sim {

SimEndpoints::SimEndpoints(QString basePath, QObject* parent)
    : QObject(parent), basePath_(std::move(basePath)) {
    txServer_.setSocketOptions(QLocalServer::UserAccessOption);
    rxServer_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&txServer_, &QLocalServer::newConnection, this,
            [this] { accept(txServer_, pendingTx_); });
    connect(&rxServer_, &QLocalServer::newConnection, this,
            [this] { accept(rxServer_, pendingRx_); });
}

SimEndpoints::~SimEndpoints() { dropClient(); }

bool SimEndpoints::listen(QString& reason) {
#ifndef Q_OS_WIN
    const QString directory = QFileInfo(basePath_).absolutePath();
    if (!QFileInfo::exists(directory)) {
        if (!QDir().mkpath(directory)) {
            reason = "cannot create " + directory;
            return false;
        }
        // Only this user may create or replace the endpoints.
        ::chmod(QFile::encodeName(directory).constData(), 0700);
    }
#endif
    const QString txName = basePath_ + "_tx";
    const QString rxName = basePath_ + "_rx";
    QLocalServer::removeServer(txName);
    QLocalServer::removeServer(rxName);
    if (!txServer_.listen(txName)) {
        reason = txName + ": " + txServer_.errorString();
        return false;
    }
    if (!rxServer_.listen(rxName)) {
        reason = rxName + ": " + rxServer_.errorString();
        txServer_.close();
        return false;
    }
    return true;
}

void SimEndpoints::sendLine(const std::string& line) {
    if (!tx_) {
        log::logger().debug("drevikd-sim: no client, dropping " + line.substr(0, 120));
        return;
    }
    const auto bytes = link::Utf16LeCodec::encode(line + "\r\n");
    tx_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

void SimEndpoints::disconnectClient() { dropClient(); }

void SimEndpoints::dropClient() {
    const bool had = tx_ || rx_;
    for (QLocalSocket* socket : {tx_.data(), rx_.data()}) {
        if (socket) {
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
    }
    tx_.clear();
    rx_.clear();
    codec_ = {};
    splitter_ = {};
    if (had) {
        emit clientDisconnected();
    }
}

void SimEndpoints::accept(QLocalServer& server, QPointer<QLocalSocket>& pendingSlot) {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        if (pendingSlot) {
            pendingSlot->abort();
            pendingSlot->deleteLater();
        }
        pendingSlot = socket;
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            if (tx_ == socket || rx_ == socket) {
                dropClient();
            } else {
                socket->deleteLater();
            }
        });
    }
    promotePending();
}

void SimEndpoints::promotePending() {
    if (!pendingTx_ || !pendingRx_) {
        return;
    }
    if (tx_ || rx_) {
        log::logger().info("drevikd-sim: a new client replaces the current one");
        dropClient();
    }
    tx_ = pendingTx_;
    rx_ = pendingRx_;
    pendingTx_.clear();
    pendingRx_.clear();
    connect(rx_.data(), &QLocalSocket::readyRead, this, &SimEndpoints::readRx);
    emit clientConnected();
    readRx();
}

void SimEndpoints::readRx() {
    while (rx_ && rx_->bytesAvailable() > 0) {
        const QByteArray bytes = rx_->readAll();
        const std::string text =
            codec_.decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()));
        for (const std::string& line : splitter_.push(text)) {
            if (!line.empty()) {
                emit lineReceived(line);
            }
        }
    }
}

}  // namespace drevik::sim
