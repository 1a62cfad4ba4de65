/*
 * Two local socket servers stand in for the service's side of a link: what the test sends leaves
 * through the tx socket, and requests come in through the rx socket. Incoming bytes are decoded,
 * split into lines, parsed and recorded before the handler sees them. Its reply, a held answer and
 * an event all end in the same write. Everything inbound is driven by signals, so a test must call
 * listen() first and then keep the event loop turning.
 */
#include "ScriptedService.h"

#include <QFile>

#include <sys/stat.h>

namespace drevik::test {

// basePath_ is built from directory_, so directory_ has to stay declared before it in the class.
ScriptedService::ScriptedService()
    : basePath_((directory_.path() + "/drevikd").toStdString()),
      handler_([](const std::string&, const Json&) {
          return Reply{Json::object(), {}};
      }) {
    // The client refuses endpoints in a directory that others may write to.
    ::chmod(QFile::encodeName(directory_.path()).constData(), 0700);
    txServer_.setSocketOptions(QLocalServer::UserAccessOption);
    rxServer_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&txServer_, &QLocalServer::newConnection, this, [this] { accept(txServer_, tx_); });
    connect(&rxServer_, &QLocalServer::newConnection, this, [this] {
        accept(rxServer_, rx_);
        // Counted on the rx side alone, so a client that opens both sockets counts once, not
        // twice.
        ++clientsConnected_;
        connect(rx_.data(), &QLocalSocket::readyRead, this, &ScriptedService::readRequests);
    });
}

ScriptedService::~ScriptedService() {
    closeClient();
}

bool ScriptedService::listen() {
    return txServer_.listen(QString::fromStdString(basePath_ + "_tx")) &&
           rxServer_.listen(QString::fromStdString(basePath_ + "_rx"));
}

void ScriptedService::accept(QLocalServer& server, QPointer<QLocalSocket>& slot) {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        slot = socket;
    }
}

std::vector<Json> ScriptedService::requestsFor(const std::string& procedure) const {
    std::vector<Json> found;
    for (const Json& request : requests_) {
        if (request["procedure"] == procedure) {
            found.push_back(request);
        }
    }
    return found;
}

void ScriptedService::readRequests() {
    // rx_ is tested on each pass because a handler may call closeClient(), which clears it.
    while (rx_ && rx_->bytesAvailable() > 0) {
        const QByteArray bytes = rx_->readAll();
        const std::string text =
            codec_.decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()));
        for (const std::string& line : splitter_.push(text)) {
            if (line.empty()) {
                continue;
            }
            Json request = Json::parse(line);
            // Recorded before the handler runs, so a request that gets no reply can still be found
            // by its reqId and answered later.
            requests_.push_back(request);
            const auto reply = handler_(request["procedure"].get<std::string>(), request["data"]);
            if (reply) {
                answer(request["reqId"].get<std::string>(), reply->data, reply->errorClass);
            }
        }
    }
}

void ScriptedService::answer(const std::string& reqId, Json data,
                             std::optional<std::string> errorClass) {
    Json envelope = Json::object();
    envelope["reqId"] = reqId;
    envelope["type"] = "procedure";
    envelope["data"] = std::move(data);
    if (errorClass) {
        envelope["errorClass"] = *errorClass;
    }
    sendLine(envelope.dump());
}

void ScriptedService::sendEvent(Json body) {
    Json envelope = Json::object();
    envelope["reqId"] = "event";
    envelope["type"] = "event";
    envelope["data"] = std::move(body);
    sendLine(envelope.dump());
}

void ScriptedService::sendLine(const std::string& line) {
    sendRaw(line + "\r\n");
}

void ScriptedService::sendRaw(const std::string& text) {
    // With no client connected the text is dropped, not queued for the next one.
    if (!tx_) {
        return;
    }
    const auto bytes = link::Utf16LeCodec::encode(text);
    tx_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    tx_->flush();
}

void ScriptedService::closeClient() {
    for (QLocalSocket* socket : {tx_.data(), rx_.data()}) {
        if (socket) {
            socket->abort();
            // Deletion waits for the event loop, since this can be reached from inside the
            // socket's own readyRead signal.
            socket->deleteLater();
        }
    }
    tx_.clear();
    rx_.clear();
}

}  // namespace drevik::test
