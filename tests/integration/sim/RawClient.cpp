/*
 * Talks to the service over two local sockets by hand: text goes out as UTF-16LE on one, and bytes
 * read from the other pass through a codec and a line splitter, both kept between reads, into a
 * queue of lines. The reader of answers is built on the reader of lines and sets events aside in a
 * public deque while it looks. Both endpoints must be connected before anything is sent or read.
 */
#include "RawClient.h"

#include <QDeadlineTimer>

namespace drevik::simtest {

bool RawClient::connect(const std::string& basePath, bool writeEndFirst) {
    if (writeEndFirst) {
        rx_.connectToServer(QString::fromStdString(basePath + "_rx"));
        tx_.connectToServer(QString::fromStdString(basePath + "_tx"));
    } else {
        tx_.connectToServer(QString::fromStdString(basePath + "_tx"));
        rx_.connectToServer(QString::fromStdString(basePath + "_rx"));
    }
    // Each wait has its own 5 seconds, so a failing connect can take about 10.
    return tx_.waitForConnected(5000) && rx_.waitForConnected(5000);
}

void RawClient::close() {
    tx_.abort();
    rx_.abort();
}

std::string RawClient::request(const std::string& procedure, const Json& data) {
    link::RPCRequestWrapper envelope;
    envelope.reqId = link::newRequestId();
    envelope.procedure = procedure;
    envelope.data = data;
    sendText(envelope.toLine() + "\r\n");
    return envelope.reqId;
}

void RawClient::sendText(const std::string& text) {
    const auto bytes = link::Utf16LeCodec::encode(text);
    rx_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // A long line does not fit the socket at once; the rest must be out before the caller waits
    // for the answer on the other endpoint.
    while (rx_.bytesToWrite() > 0 && rx_.waitForBytesWritten(5000)) {
    }
}

std::optional<std::string> RawClient::nextLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (lines_.empty()) {
        // Bytes already buffered are read without a wait. The floor of 1 ms still gives an expired
        // deadline one short wait.
        if (tx_.bytesAvailable() == 0 && !tx_.waitForReadyRead(static_cast<int>(
                                             std::max<qint64>(1, deadline.remainingTime())))) {
            if (deadline.hasExpired() || tx_.state() != QLocalSocket::ConnectedState) {
                return std::nullopt;
            }
            continue;
        }
        const QByteArray bytes = tx_.readAll();
        const std::string text =
            codec_.decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()));
        for (std::string& line : splitter_.push(text)) {
            lines_.push_back(std::move(line));
        }
    }
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

std::optional<Json> RawClient::nextAnswer(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        // One deadline covers the whole search: with 10000 ms, an event that comes after 4000
        // leaves about 6000 for the answer.
        const auto line = nextLine(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        if (!line) {
            return std::nullopt;
        }
        // With exceptions off, a line that is not JSON gives a discarded value and is skipped.
        Json json = Json::parse(*line, nullptr, false);
        if (json.is_discarded()) {
            continue;
        }
        if (json.value("type", "") == "event") {
            events.push_back(json["data"]);
            continue;
        }
        return json;
    }
}

bool RawClient::disconnected(int timeoutMs) {
    if (tx_.state() == QLocalSocket::UnconnectedState) {
        return true;
    }
    // The wait also returns false when the socket is already unconnected, so the state decides.
    return tx_.waitForDisconnected(timeoutMs) || tx_.state() == QLocalSocket::UnconnectedState;
}

}  // namespace drevik::simtest
