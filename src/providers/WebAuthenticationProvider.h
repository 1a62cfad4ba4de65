#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <vector>

#include "models/WebAuthCredentials.h"
#include "providers/FlowOutcome.h"

class QNetworkAccessManager;

namespace drevik::providers {

class AppContext;

// What a sign-in to the web interface came to.
struct LoginResult {
    bool success = false;
    std::optional<QString> message;
};

// The local web interface's session and its users. Sign-in, the session's user and sign-out go
// over HTTP to the web interface, whose address is a setting (DREVIK_WEB_INTERFACE, by default
// the simulated service's fixed port on 127.0.0.1); the user list and its changes go over the
// service link. Passwords travel only to a loopback address or over https: any other address is
// refused before a request is made.
class WebAuthenticationProvider : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kDefaultAddress = "http://127.0.0.1:47391";
    static constexpr const char* kAddressVariable = "DREVIK_WEB_INTERFACE";

    explicit WebAuthenticationProvider(AppContext& context, QObject* parent = nullptr);
    ~WebAuthenticationProvider() override;

    bool isAuthenticated() const { return isAuthenticated_; }
    const std::optional<QString>& username() const { return username_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<models::WebAuthCredentials>& currentUser() const { return currentUser_; }
    const std::vector<models::WebAuthCredentials>& users() const { return users_; }

    QUrl address() const { return address_; }
    void setAddress(const QUrl& address) { address_ = address; }
    // A loopback address over http or https, or any host over https.
    static bool isAllowedAddress(const QUrl& address);

    QCoro::Task<LoginResult> login(QString user, QString password);
    QCoro::Task<void> loadCurrentAuthUser();
    QCoro::Task<void> logout();
    QCoro::Task<void> loadAuthUserList();

    // The service's user list changes. Each reloads the list afterwards, so the list changes only
    // as the service reads it back after storing the change; a refusal comes back as the text
    // to show.
    QCoro::Task<FlowOutcome> addUser(QString username, QString password, bool isAdmin);
    QCoro::Task<FlowOutcome> deleteUser(QString username);
    QCoro::Task<FlowOutcome> changePassword(QString username, QString oldHash, QString newPassword);

signals:
    void changed();

private:
    void setLoading(bool loading);
    QUrl endpoint(const char* path) const;

    AppContext& context_;
    std::unique_ptr<QNetworkAccessManager> network_;
    QUrl address_;
    bool isAuthenticated_ = false;
    std::optional<QString> username_;
    bool isLoading_ = false;
    std::optional<models::WebAuthCredentials> currentUser_;
    std::vector<models::WebAuthCredentials> users_;
};

}  // namespace drevik::providers
