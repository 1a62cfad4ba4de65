/*
 * Signs in to the web interface over HTTP and manages its users over RPC. The HTTP calls go to one
 * address, fixed at construction and checked before each request. Their answers set who is signed
 * in, while the user list comes from the service; currentUser_ joins the two by name. Each change
 * to the list is followed by a reload, so the views show what the service holds.
 */
#include "providers/WebAuthenticationProvider.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "link/core/LinkError.h"
#include "providers/AppContext.h"
#include "providers/FailurePolicy.h"
#include "providers/PasswordHash.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

namespace {

// Answers the reply's status and its body read as a JSON object; nothing when the body is no
// JSON object.
struct HttpAnswer {
    // Stays 0 when no HTTP answer came at all, for example on a refused connection.
    int status = 0;
    std::optional<QJsonObject> body;
};

HttpAnswer answerOf(QNetworkReply& reply) {
    HttpAnswer answer;
    answer.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply.readAll(), &error);
    // Valid JSON that is not an object, such as an array, also leaves the body unset.
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        answer.body = document.object();
    }
    return answer;
}

QUrl configuredAddress() {
    // A variable that is set but empty counts as not set, and the default address applies.
    const QString configured = qEnvironmentVariable(WebAuthenticationProvider::kAddressVariable);
    return QUrl(configured.isEmpty()
                    ? QString::fromLatin1(WebAuthenticationProvider::kDefaultAddress)
                    : configured);
}

}  // namespace

WebAuthenticationProvider::WebAuthenticationProvider(AppContext& context, QObject* parent)
    : QObject(parent),
      context_(context),
      network_(std::make_unique<QNetworkAccessManager>()),
      address_(configuredAddress()) {
    // Only the web interface itself is spoken to: no proxy sees the passwords.
    network_->setProxy(QNetworkProxy::NoProxy);
    // A redirect comes back as a plain 3xx status and is not followed. Following it would send the
    // request on to an address that isAllowedAddress has not checked.
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

WebAuthenticationProvider::~WebAuthenticationProvider() = default;

bool WebAuthenticationProvider::isAllowedAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) {
        return false;
    }
    const QString scheme = address.scheme().toLower();
    // With https any host will do; plain http is left to the loopback test below.
    if (scheme == u"https") {
        return true;
    }
    if (scheme != u"http") {
        return false;
    }
    // Only a literal IP address is parsed and no name is looked up. A host written as "localhost"
    // gives a null address here and is turned down over http.
    const QHostAddress host(address.host());
    return !host.isNull() && host.isLoopback();
}

QUrl WebAuthenticationProvider::endpoint(const char* path) const {
    QUrl url = address_;
    // Replaces the whole path and keeps scheme, host and port, so a path in the configured address
    // has no effect.
    url.setPath(QString::fromLatin1(path));
    return url;
}

// Emits even when the value stays the same. Callers set their other fields first, so that this one
// signal announces them as well.
void WebAuthenticationProvider::setLoading(bool loading) {
    isLoading_ = loading;
    emit changed();
}

QCoro::Task<LoginResult> WebAuthenticationProvider::login(QString user, QString password) {
    const auto texts = context_.locale().translations().authenticationSettings();
    if (!isAllowedAddress(address_)) {
        log::logger().warning("The web interface address " + address_.toString().toStdString() +
                              " is neither a loopback address nor https: no sign-in sent");
        co_return LoginResult{false, texts.webInterfaceMustBeLocal()};
    }
    setLoading(true);
    // The provider may be destroyed during the wait. The pointer then reads null, and the
    // coroutine has to return before it touches a member.
    QPointer<WebAuthenticationProvider> self(this);
    QNetworkRequest request(endpoint("/api/login"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QJsonObject body;
    body[QStringLiteral("username")] = user;
    body[QStringLiteral("password")] = password;
    std::unique_ptr<QNetworkReply> reply(
        network_->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
    co_await qCoro(reply.get()).waitForFinished();
    if (!self) {
        co_return LoginResult{false, std::nullopt};
    }
    const HttpAnswer answer = answerOf(*reply);
    // The status alone decides success; the body is not looked at. currentUser_ is not set here:
    // that takes loadCurrentAuthUser or loadAuthUserList.
    if (answer.status == 200) {
        isAuthenticated_ = true;
        username_ = user;
        setLoading(false);
        co_return LoginResult{true, std::nullopt};
    }
    setLoading(false);
    // An answer without a JSON object did not come from the sign-in endpoint in its expected form,
    // so it is shown as a connection error, not as a wrong password.
    if (answer.status == 0 || !answer.body) {
        co_return LoginResult{false, texts.connectionErrorPleaseTryAgain()};
    }
    const QJsonValue message = answer.body->value(QStringLiteral("message"));
    // A 401 whose body has a "message" string shows that string; a 401 with an empty object shows
    // the general text about user name or password.
    co_return LoginResult{
        false, message.isString() ? message.toString() : texts.invalidUsernameOrPassword()};
}

QCoro::Task<void> WebAuthenticationProvider::loadCurrentAuthUser() {
    setLoading(true);
    QPointer<WebAuthenticationProvider> self(this);
    // Stays empty when the address is not allowed, the request fails or the answer names nobody.
    // All of these end below as not signed in.
    std::optional<QString> user;
    if (isAllowedAddress(address_)) {
        QNetworkRequest request(endpoint("/api/me"));
        request.setRawHeader("Accept", "application/json");
        std::unique_ptr<QNetworkReply> reply(network_->get(request));
        co_await qCoro(reply.get()).waitForFinished();
        if (!self) {
            co_return;
        }
        const HttpAnswer answer = answerOf(*reply);
        const QJsonValue name =
            answer.body ? answer.body->value(QStringLiteral("username")) : QJsonValue();
        if (answer.status == 200 && name.isString()) {
            user = name.toString();
        }
    }
    isAuthenticated_ = user.has_value();
    username_ = user;
    currentUser_.reset();
    if (user) {
        // Searches the list as last loaded. If the list is still empty, currentUser_ stays unset
        // although the user is authenticated, and loadAuthUserList fills it in later.
        for (const auto& entry : users_) {
            if (QString::fromStdString(entry.username) == *user) {
                currentUser_ = entry;
                break;
            }
        }
    }
    log::logger().info(std::string("is authenticated ") + (isAuthenticated_ ? "true" : "false"));
    setLoading(false);
}

QCoro::Task<void> WebAuthenticationProvider::logout() {
    QPointer<WebAuthenticationProvider> self(this);
    if (isAllowedAddress(address_)) {
        QNetworkRequest request(endpoint("/api/logout"));
        request.setRawHeader("Accept", "application/json");
        std::unique_ptr<QNetworkReply> reply(network_->post(request, QByteArray()));
        co_await qCoro(reply.get()).waitForFinished();
        if (!self) {
            co_return;
        }
    }
    // The reply is not examined: the local sign-in ends whatever the web interface answers, and
    // also when the address is not allowed and nothing was sent.
    isAuthenticated_ = false;
    username_.reset();
    currentUser_.reset();
    emit changed();
}

QCoro::Task<void> WebAuthenticationProvider::loadAuthUserList() {
    QPointer<WebAuthenticationProvider> self(this);
    auto users = co_await context_.rpc().getAllAuthUser();
    if (!self) {
        co_return;
    }
    // Replaced only after a successful answer. A failed call throws past this line to the caller
    // and leaves the previous list in place.
    users_ = std::move(users);
    if (username_) {
        // Cleared before the search, so a signed-in user who is no longer in the new list, for
        // instance after deleteUser, does not keep an outdated entry.
        currentUser_.reset();
        for (const auto& entry : users_) {
            if (QString::fromStdString(entry.username) == *username_) {
                currentUser_ = entry;
            }
        }
    }
    emit changed();
}

QCoro::Task<FlowOutcome> WebAuthenticationProvider::addUser(QString username, QString password,
                                                            bool isAdmin) {
    models::WebAuthCredentials user;
    user.username = username.toStdString();
    // The password is hashed on this side; the service receives the hash and not the text.
    user.hashedPassword = hashPassword(password).toStdString();
    user.isAdmin = isAdmin;
    try {
        co_await context_.rpc().addAuthUser(std::move(user));
        co_await loadAuthUserList();
    } catch (const link::LinkError&) {
        co_return failures::refused(context_, "Adding a web user");
    }
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> WebAuthenticationProvider::deleteUser(QString username) {
    try {
        co_await context_.rpc().deleteAuthUser(username.toStdString());
        co_await loadAuthUserList();
    } catch (const link::LinkError&) {
        co_return failures::refused(context_, "Deleting a web user");
    }
    co_return FlowOutcome::done();
}

// The two passwords arrive in different forms: the old one is already a hash and is passed on
// unchanged, the new one is plain text and is hashed here. Hashing the old one again would give a
// different value.
QCoro::Task<FlowOutcome> WebAuthenticationProvider::changePassword(QString username,
                                                                   QString oldHash,
                                                                   QString newPassword) {
    try {
        co_await context_.rpc().changeAuthUserPassword(
            username.toStdString(), oldHash.toStdString(), hashPassword(newPassword).toStdString());
        co_await loadAuthUserList();
    } catch (const link::LinkError&) {
        co_return failures::refused(context_, "Changing a web password");
    }
    co_return FlowOutcome::done();
}

}  // namespace drevik::providers
