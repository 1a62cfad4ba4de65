#pragma once

#include <QLocalSocket>

#include <deque>
#include <optional>
#include <string>

#include "link/core/LineSplitter.h"
#include "link/core/RPCEnvelope.h"
#include "link/core/Utf16LeCodec.h"

namespace drevik::simtest {

using Json = link::Json;

// A client that speaks the wire format by hand (UTF-16LE lines on the two endpoints), so tests
// can send what the real client never would and see every line the service writes, garbage and
// duplicates included.
class RawClient {
public:
    // Connects both endpoints, the one the client writes first when asked.
    bool connect(const std::string& basePath, bool writeEndFirst = false);
    void close();

    // Sends a request envelope with a fresh reqId; returns the id.
    std::string request(const std::string& procedure, const Json& data = Json::object());
    // Sends raw text (a CR LF is not added).
    void sendText(const std::string& text);

    // The next line the service wrote; nothing when none came in time.
    std::optional<std::string> nextLine(int timeoutMs = 10000);
    // The next line that parses as JSON and is an answer (events are skipped and kept).
    std::optional<Json> nextAnswer(int timeoutMs = 10000);
    // Whether the service closed the connection.
    bool disconnected(int timeoutMs = 10000);

    std::deque<Json> events;

private:
    QLocalSocket tx_;  // the service writes, we read
    QLocalSocket rx_;  // we write
    link::Utf16LeCodec codec_;
    link::LineSplitter splitter_;
    std::deque<std::string> lines_;
};

}  // namespace drevik::simtest
