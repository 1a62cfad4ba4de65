#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/core/LineSplitter.h"
#include "link/core/RPCEnvelope.h"
#include "link/core/Utf16LeCodec.h"

namespace drevik::test {

using link::Json;

// A service written in the test, on the real kind of endpoint: two local sockets in a private
// directory, UTF-16LE lines ending in CR LF. It records every request and answers as the test
// scripts it: at once through a handler, or later by request id.
class ScriptedService : public QObject {
    Q_OBJECT
public:
    struct Reply {
        Json data;
        std::optional<std::string> errorClass;
    };
    // A reply to send at once, or none to hold the request until the test answers it.
    using Handler =
        std::function<std::optional<Reply>(const std::string& procedure, const Json& data)>;

    ScriptedService();
    ~ScriptedService() override;

    bool listen();
    std::string basePath() const { return basePath_; }

    // By default every request is answered with an empty object.
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Every request envelope received, in order.
    const std::vector<Json>& requests() const { return requests_; }
    std::vector<Json> requestsFor(const std::string& procedure) const;

    void answer(const std::string& reqId, Json data,
                std::optional<std::string> errorClass = std::nullopt);
    void sendEvent(Json body);
    void sendLine(const std::string& line);
    // Text without an end of line.
    void sendRaw(const std::string& text);
    // How many clients have connected so far.
    int clientsConnected() const { return clientsConnected_; }
    // Closes the client's connections: the client sees a lost link.
    void closeClient();

private:
    void accept(QLocalServer& server, QPointer<QLocalSocket>& slot);
    void readRequests();

    QTemporaryDir directory_;
    std::string basePath_;
    QLocalServer txServer_;
    QLocalServer rxServer_;
    QPointer<QLocalSocket> tx_;
    QPointer<QLocalSocket> rx_;
    link::Utf16LeCodec codec_;
    link::LineSplitter splitter_;
    Handler handler_;
    std::vector<Json> requests_;
    int clientsConnected_ = 0;
};

}  // namespace drevik::test
