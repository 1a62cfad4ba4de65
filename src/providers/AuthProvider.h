#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <optional>
#include <string>
#include <variant>

#include "models/DrevikDeviceInfo.h"
#include "models/DrevikUser.h"
#include "models/DrevikVersion.h"
#include "providers/AuthStatus.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

// Who is signed in: a platform user for a user token, a registered device for a device token.
using SignedInEntity = std::variant<models::DrevikUser, models::DrevikDeviceInfo>;

// The client's view of the session the service holds with the platform: whether somebody is
// signed in and who, which token the boot found, and whether this version may still be used.
class AuthProvider : public QObject {
    Q_OBJECT
public:
    explicit AuthProvider(AppContext& context, QObject* parent = nullptr);

    AuthStatus status() const { return status_; }
    void setStatus(AuthStatus status);
    // The signed-in user or device, none while nobody is signed in.
    const models::DrevikEntity* entity() const;
    const std::optional<SignedInEntity>& signedIn() const { return entity_; }
    const std::optional<std::string>& token() const { return token_; }
    bool hasToken() const { return token_ && !token_->empty(); }
    const std::optional<models::DrevikVersion>& currentVersion() const { return currentVersion_; }
    const std::optional<models::DrevikVersion>& latestVersion() const { return latestVersion_; }

    // With an entity: signed in as it; without: signed out. Notifies.
    void init(std::optional<SignedInEntity> entity);
    // Keeps the token and loads whom it names; false, with no token kept, for an empty or
    // unknown token or when the load fails. Never throws; the status stays as it is.
    QCoro::Task<bool> verifyToken(std::optional<std::string> token);
    // Loads whom the service's own token names and signs them in; false and signed out when
    // there is no token, it is of no known kind, or a request fails. Never throws.
    QCoro::Task<bool> reloadUser();
    // Compares this version with the releases the service lists and moves to mustUpgrade or
    // ignoreUpgrade where they say so. Throws when the request fails or no latest release is
    // listed. Notifies.
    QCoro::Task<void> checkVersion();
    // Ends the platform session at the service and signs out. Stops at the first failure.
    QCoro::Task<void> logout();
    // Back to notReady with nobody signed in and no versions; the token stays. No notification.
    void reset();

signals:
    void changed();

private:
    QCoro::Task<SignedInEntity> loadEntity(std::string token);

    AppContext& context_;
    AuthStatus status_ = AuthStatus::notReady;
    std::optional<SignedInEntity> entity_;
    std::optional<std::string> token_ = std::string();
    std::optional<models::DrevikVersion> currentVersion_;
    std::optional<models::DrevikVersion> latestVersion_;
    // Its work outlives neither the provider nor, being never moved on, anything else.
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::providers
