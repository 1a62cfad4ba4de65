#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <string>

#include "link/core/LineSplitter.h"
#include "link/core/Utf16LeCodec.h"

namespace drevik::sim {

// The service's two endpoints: base + "_tx" (the service writes) and base + "_rx" (it reads).
// One client at a time: a client whose two connections have both arrived replaces the current
// one.
class SimEndpoints : public QObject {
    Q_OBJECT
public:
    explicit SimEndpoints(QString basePath, QObject* parent = nullptr);
    ~SimEndpoints() override;

    // Creates both endpoints (on Unix in a private directory); false with a reason on failure.
    bool listen(QString& reason);
    // Closes both endpoints and drops the client (the service restarts).
    void close();
    // Sends one line to the current client; dropped when there is none.
    void sendLine(const std::string& line);
    // Sends one line in three pieces, the first ending inside a UTF-16 code unit, a moment
    // apart, so the client has to join them.
    void sendLineInPieces(const std::string& line);
    // Sends raw text that is no line of the protocol.
    void sendRaw(const std::string& text);
    // Hands everything written so far to the system (before the process ends).
    void flush();
    bool hasClient() const { return tx_ && rx_; }
    // Counts the clients: an answer belongs to the client that sent the request.
    quint64 generation() const { return generation_; }
    // Closes the current client's connections; it sees a lost link.
    void disconnectClient();

signals:
    void lineReceived(const std::string& line);
    void clientConnected();
    void clientDisconnected();

private:
    void accept(QLocalServer& server, QPointer<QLocalSocket>& pendingSlot);
    void promotePending();
    void readRx();
    void dropClient();
    void writeNextPiece();

    QString basePath_;
    QLocalServer txServer_;
    QLocalServer rxServer_;
    QPointer<QLocalSocket> tx_;
    QPointer<QLocalSocket> rx_;
    // A client's halves wait here until both have connected, so that a half-open probe never
    // disturbs the current client; a half whose client has gone is dropped, not paired.
    QPointer<QLocalSocket> pendingTx_;
    QPointer<QLocalSocket> pendingRx_;
    link::Utf16LeCodec codec_;
    link::LineSplitter splitter_;
    quint64 generation_ = 0;
    // The rest of a line being written in pieces; later writes wait behind it.
    QList<QByteArray> pieces_;
    QTimer pieceTimer_;
};

}  // namespace drevik::sim
