#include "sim/SimEndpoints.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "link/core/Utf16LeCodec.h"
#include "runtime/log/Logger.h"

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/stat.h>
#endif

namespace drevik::sim {

namespace {
// A line longer than this is no request of the protocol; it is dropped rather than buffered.
constexpr std::size_t kMaxLineBytes = 16 * 1024 * 1024;

// Whether the peer of an accepted endpoint has already closed it, though the event loop has not
// yet seen it go. A client that closed one half before connecting anew (a probe, a failed try)
// has closed it before its new halves arrive, so their acceptance finds it gone.
bool peerGone(const QLocalSocket& socket) {
    if (socket.state() != QLocalSocket::ConnectedState) {
        return true;
    }
#ifndef Q_OS_WIN
    char byte = 0;
    const auto n =
        ::recv(static_cast<int>(socket.socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0;
#else
    return false;
#endif
}
// Closes a half that waits for its pair and empties its slot. Its own signals are cut first:
// an abort reports the disconnection at once, into the handler that would empty the slot.
void discardHalf(QObject* receiver, QPointer<QLocalSocket>& slot) {
    if (QLocalSocket* socket = slot.data()) {
        slot.clear();
        socket->disconnect(receiver);
        socket->abort();
        socket->deleteLater();
    }
}
}  // namespace

SimEndpoints::SimEndpoints(QString basePath, QObject* parent)
    : QObject(parent), basePath_(std::move(basePath)) {
    txServer_.setSocketOptions(QLocalServer::UserAccessOption);
    rxServer_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&txServer_, &QLocalServer::newConnection, this,
            [this] { accept(txServer_, pendingTx_); });
    connect(&rxServer_, &QLocalServer::newConnection, this,
            [this] { accept(rxServer_, pendingRx_); });
    pieceTimer_.setInterval(20);
    connect(&pieceTimer_, &QTimer::timeout, this, &SimEndpoints::writeNextPiece);
}

SimEndpoints::~SimEndpoints() {
    dropClient();
}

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

void SimEndpoints::close() {
    dropClient();
    discardHalf(this, pendingTx_);
    discardHalf(this, pendingRx_);
    txServer_.close();
    rxServer_.close();
}

void SimEndpoints::sendLine(const std::string& line) {
    sendRaw(line + "\r\n");
}

void SimEndpoints::sendRaw(const std::string& text) {
    if (!tx_) {
        log::logger().debug("drevikd-sim: no client, dropping " + text.substr(0, 120));
        return;
    }
    const auto bytes = link::Utf16LeCodec::encode(text);
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    if (!pieces_.isEmpty()) {
        pieces_.last().append(data);  // after the line being written in pieces
        return;
    }
    tx_->write(data);
}

void SimEndpoints::sendLineInPieces(const std::string& line) {
    if (!tx_) {
        return;
    }
    const auto bytes = link::Utf16LeCodec::encode(line + "\r\n");
    const QByteArray all(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
    const qsizetype first = std::min<qsizetype>(7, all.size());
    const qsizetype second = first + (all.size() - first) / 2;
    if (!pieces_.isEmpty()) {
        pieces_.last().append(all);
        return;
    }
    tx_->write(all.left(first));
    tx_->flush();
    pieces_ = {all.mid(first, second - first), all.mid(second)};
    pieceTimer_.start();
}

void SimEndpoints::writeNextPiece() {
    if (!tx_ || pieces_.isEmpty()) {
        pieces_.clear();
        pieceTimer_.stop();
        return;
    }
    tx_->write(pieces_.takeFirst());
    tx_->flush();
    if (pieces_.isEmpty()) {
        pieceTimer_.stop();
    }
}

void SimEndpoints::flush() {
    while (tx_ && !pieces_.isEmpty()) {
        writeNextPiece();
    }
    if (tx_) {
        tx_->flush();
        tx_->waitForBytesWritten(500);
    }
}

void SimEndpoints::disconnectClient() {
    dropClient();
}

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
    pieces_.clear();
    pieceTimer_.stop();
    codec_ = {};
    splitter_ = {};
    if (had) {
        emit clientDisconnected();
    }
}

void SimEndpoints::accept(QLocalServer& server, QPointer<QLocalSocket>& pendingSlot) {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        discardHalf(this, pendingSlot);
        pendingSlot = socket;
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            if (tx_ == socket || rx_ == socket) {
                dropClient();
                return;
            }
            for (QPointer<QLocalSocket>* pending : {&pendingTx_, &pendingRx_}) {
                if (*pending == socket) {
                    pending->clear();
                }
            }
            socket->deleteLater();
        });
    }
    promotePending();
}

void SimEndpoints::promotePending() {
    // A half left by a client that has gone must not be paired with the next client's other
    // half: the next client's requests would be answered into the closed half and lost.
    for (QPointer<QLocalSocket>* pending : {&pendingTx_, &pendingRx_}) {
        if (*pending && peerGone(**pending)) {
            discardHalf(this, *pending);
        }
    }
    if (!pendingTx_ || !pendingRx_) {
        return;
    }
    if (tx_ || rx_) {
        log::logger().info("drevikd-sim: a new client replaces the current one");
        dropClient();
    }
    tx_ = pendingTx_;
    rx_ = pendingRx_;
    ++generation_;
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
            if (!rx_) {
                return;  // a handler dropped the client
            }
        }
        if (splitter_.pending().size() > kMaxLineBytes) {
            log::logger().warning("drevikd-sim: dropping an overlong line from the client");
            splitter_ = {};
        }
    }
}

}  // namespace drevik::sim
