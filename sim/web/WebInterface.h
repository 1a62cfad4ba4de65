#pragma once

#include <QHttpServer>
#include <QObject>

#include <map>
#include <optional>
#include <string>

namespace drevik::sim {

class WebUsers;

// The local web interface's sign-in, on the loopback interface: POST /api/login with
// {"username", "password"} answers 200 and a session cookie, or 401 with {"message"}; GET /api/me
// answers the session's user or 401; POST /api/logout ends the session. Bodies over 64 KB are
// refused.
class WebInterface : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kCookie = "drevik_web_session";
    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;

    explicit WebInterface(WebUsers& users, QObject* parent = nullptr);

    bool listen(quint16 port);
    quint16 port() const { return port_; }
    // The user of the most recent sign-in whose session is still open.
    std::optional<std::string> lastSignedInUser() const;

private:
    QHttpServerResponse login(const QHttpServerRequest& request);
    QHttpServerResponse me(const QHttpServerRequest& request);
    QHttpServerResponse logout(const QHttpServerRequest& request);
    std::optional<std::string> sessionOf(const QHttpServerRequest& request) const;

    WebUsers& users_;
    QHttpServer server_;
    quint16 port_ = 0;
    std::map<std::string, std::string> sessions_;  // cookie value -> user name
    std::optional<std::string> lastSession_;
};

}  // namespace drevik::sim
