/*
 * Serves three loopback routes that turn a name and password into a cookie-backed session. login()
 * checks the pair against WebUsers, files a random id with the user's name in sessions_ and sends
 * the id as a cookie; me() and logout() find it again through sessionOf(). Sessions live in
 * memory, so a restart ends them, while the user records come from the state.
 */
#include "sim/web/WebInterface.h"

#include <QRandomGenerator>

#include <array>

#include "runtime/log/Logger.h"
#include "sim/SimReply.h"
#include "sim/web/WebUsers.h"

namespace drevik::sim {

namespace {
QHttpServerResponse json(const Json& body, QHttpServerResponse::StatusCode status) {
    return QHttpServerResponse("application/json", QByteArray::fromStdString(body.dump()), status);
}

QHttpServerResponse message(const std::string& text, QHttpServerResponse::StatusCode status) {
    Json body = Json::object();
    body["message"] = text;
    return json(body, status);
}

// Eight 32-bit values make 32 bytes, or 64 hex digits, which need no quoting in a cookie. system()
// draws on the operating system's random source.
std::string newSessionId() {
    std::array<quint32, 8> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    return QByteArray(reinterpret_cast<const char*>(random.data()),
                      static_cast<qsizetype>(random.size() * sizeof(quint32)))
        .toHex()
        .toStdString();
}
}  // namespace

WebInterface::WebInterface(WebUsers& users, QObject* parent) : QObject(parent), users_(users) {
    server_.route("/api/login", QHttpServerRequest::Method::Post,
                  [this](const QHttpServerRequest& request) { return login(request); });
    server_.route("/api/me", QHttpServerRequest::Method::Get,
                  [this](const QHttpServerRequest& request) { return me(request); });
    server_.route("/api/logout", QHttpServerRequest::Method::Post,
                  [this](const QHttpServerRequest& request) { return logout(request); });
}

// Port 0 lets the system choose a free port; port_ then holds the one actually bound, and is 0
// after a failure.
bool WebInterface::listen(quint16 port) {
    port_ = server_.listen(QHostAddress::LocalHost, port);
    if (port_ == 0) {
        log::logger().error("drevikd-sim: cannot serve the web interface on port " +
                            std::to_string(port));
        return false;
    }
    log::logger().info("drevikd-sim: web interface at http://127.0.0.1:" + std::to_string(port_) +
                       "/api/");
    return true;
}

// Returns the session id, not the user name, and only when sessions_ holds it. A header "a=1;
// drevik_web_session=ab" splits into two parts, and the 19-character prefix is cut from the second
// to leave "ab". The "=" in the prefix keeps a longer cookie name from matching. An unknown id
// does not stop the search.
std::optional<std::string> WebInterface::sessionOf(const QHttpServerRequest& request) const {
    for (const auto& [name, value] : request.headers()) {
        if (name.toLower() != "cookie") {
            continue;
        }
        for (const QByteArray& part : value.split(';')) {
            const QByteArray cookie = part.trimmed();
            const QByteArray prefix = QByteArray(kCookie) + "=";
            if (cookie.startsWith(prefix)) {
                const auto found = sessions_.find(cookie.mid(prefix.size()).toStdString());
                if (found != sessions_.end()) {
                    return found->first;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> WebInterface::lastSignedInUser() const {
    if (!lastSession_) {
        return std::nullopt;
    }
    // logout() leaves lastSession_ set, so this lookup decides whether that session is still open.
    const auto found = sessions_.find(*lastSession_);
    return found == sessions_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

QHttpServerResponse WebInterface::login(const QHttpServerRequest& request) {
    if (request.body().size() > kMaxBodyBytes) {
        return message("The request is too large",
                       QHttpServerResponse::StatusCode::PayloadTooLarge);
    }
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is not an object and so gets the 400 answer below.
    const Json body =
        Json::parse(request.body().constData(), request.body().constData() + request.body().size(),
                    nullptr, false);
    if (!body.is_object() || !body.contains("username") || !body["username"].is_string() ||
        !body.contains("password") || !body["password"].is_string()) {
        return message("Send a JSON object with username and password",
                       QHttpServerResponse::StatusCode::BadRequest);
    }
    const std::string username = body["username"].get<std::string>();
    if (!users_.passwordMatches(username, body["password"].get<std::string>())) {
        log::logger().info("drevikd-sim: web interface: a sign-in with a wrong name or password");
        return message("Invalid username or password",
                       QHttpServerResponse::StatusCode::Unauthorized);
    }
    // passwordMatches() has just found this user, so find() has a value here. The session takes
    // the stored spelling: signing in as "ADMIN" gives a session for "admin".
    const std::string name = users_.find(username)->value("username", username);
    const std::string session = newSessionId();
    sessions_[session] = name;
    lastSession_ = session;
    log::logger().info("drevikd-sim: web interface: " + name + " signed in");
    Json answer = Json::object();
    answer["username"] = name;
    QHttpServerResponse response = json(answer, QHttpServerResponse::StatusCode::Ok);
    response.setHeader("Set-Cookie", QByteArray(kCookie) + "=" +
                                         QByteArray::fromStdString(session) +
                                         "; Path=/; HttpOnly; SameSite=Strict");
    return response;
}

QHttpServerResponse WebInterface::me(const QHttpServerRequest& request) {
    const auto session = sessionOf(request);
    // at() cannot miss, as sessionOf() returned a key of sessions_. The user is looked up afresh,
    // so a removed account gets 401 even with an open session, and isAdmin follows the current
    // state.
    const auto user = session ? users_.find(sessions_.at(*session)) : std::nullopt;
    if (!user) {
        return message("Not signed in", QHttpServerResponse::StatusCode::Unauthorized);
    }
    Json answer = Json::object();
    answer["username"] = user->value("username", "");
    answer["isAdmin"] = user->value("isAdmin", false);
    return json(answer, QHttpServerResponse::StatusCode::Ok);
}

QHttpServerResponse WebInterface::logout(const QHttpServerRequest& request) {
    if (const auto session = sessionOf(request)) {
        sessions_.erase(*session);
    }
    QHttpServerResponse response = message("Signed out", QHttpServerResponse::StatusCode::Ok);
    // The path must match the one set at login, or the browser would keep the original cookie. The
    // answer is 200 even without a session, so a repeated sign-out succeeds too.
    response.setHeader("Set-Cookie", QByteArray(kCookie) + "=; Path=/; Max-Age=0");
    return response;
}

}  // namespace drevik::sim
