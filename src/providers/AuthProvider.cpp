#include "providers/AuthProvider.h"

#include <QPointer>

#include "link/Detached.h"
#include "link/RPCClient.h"
#include "link/api/GeneralError.h"
#include "providers/AppContext.h"
#include "providers/TokenType.h"
#include "providers/VersionCheck.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

namespace {
// Thrown inside when a token names neither a user nor a device.
struct UnknownToken {};
}  // namespace

AuthProvider::AuthProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void AuthProvider::setStatus(AuthStatus status) {
    status_ = status;
    emit changed();
}

const models::DrevikEntity* AuthProvider::entity() const {
    if (!entity_) {
        return nullptr;
    }
    return std::visit([](const auto& e) -> const models::DrevikEntity* { return &e; }, *entity_);
}

void AuthProvider::init(std::optional<SignedInEntity> entity) {
    status_ = entity ? AuthStatus::loggedIn : AuthStatus::loggedOut;
    entity_ = std::move(entity);
    emit changed();
}

QCoro::Task<SignedInEntity> AuthProvider::loadEntity(std::string token) {
    switch (checkTokenType(token)) {
        case TokenType::userToken:
            co_return SignedInEntity(co_await context_.rpc().getCurrentUser());
        case TokenType::deviceToken:
            co_return SignedInEntity(co_await context_.rpc().getCurrentDevice());
        case TokenType::unknown:
            break;
    }
    throw UnknownToken{};
}

QCoro::Task<bool> AuthProvider::verifyToken(std::optional<std::string> token) {
    QPointer<AuthProvider> self(this);
    token_ = token;
    if (!token || token->empty()) {
        token_.reset();
        co_return false;
    }
    try {
        SignedInEntity entity = co_await loadEntity(*token);
        if (self) {
            entity_ = std::move(entity);
        }
        co_return true;
    } catch (...) {
        // A token that cannot be verified is treated as none.
    }
    if (self) {
        token_.reset();
    }
    co_return false;
}

QCoro::Task<bool> AuthProvider::reloadUser() {
    QPointer<AuthProvider> self(this);
    try {
        const std::optional<std::string> token = co_await context_.rpc().getToken();
        if (!self) {
            co_return false;
        }
        if (!token) {
            log::logger().info("Token not found");
            setStatus(AuthStatus::loggedOut);
            co_return false;
        }
        try {
            SignedInEntity entity = co_await loadEntity(*token);
            if (!self) {
                co_return false;
            }
            entity_ = std::move(entity);
        } catch (const UnknownToken&) {
            log::logger().error("Token is invalid");
            setStatus(AuthStatus::loggedOut);
            co_return false;
        }
        setStatus(AuthStatus::loggedIn);
        co_return true;
    } catch (const std::exception& error) {
        log::logger().error(std::string("Cannot load user, error: ") + error.what());
    }
    if (self) {
        setStatus(AuthStatus::loggedOut);
    }
    co_return false;
}

QCoro::Task<void> AuthProvider::checkVersion() {
    QPointer<AuthProvider> self(this);
    currentVersion_ = models::DrevikVersion::currentAppVersion();
    const ReleaseLists lists = co_await context_.rpc().getAllReleaseVersion();
    if (!self) {
        co_return;
    }
    const auto latest = lists.find("latest");
    if (latest == lists.end() || latest->second.empty()) {
        throw link::GeneralError("The service lists no latest release");
    }
    latestVersion_ = latest->second.front();
    log::logger().info("currentVersion = " + currentVersion_->tag);
    log::logger().info("latestVersion = " + latestVersion_->tag);
    if (const auto decided =
            upgradeDecision(currentVersion_->versionNumber, latestVersion_->versionNumber, lists)) {
        status_ = *decided;
    }
    emit changed();
}

QCoro::Task<void> AuthProvider::logout() {
    QPointer<AuthProvider> self(this);
    auto& rpc = context_.rpc();
    co_await rpc.userSignout();
    if (!self) {
        co_return;
    }
    link::runDetached(
        rpc.setAccessRoute(models::SetPlatformConstraintCommand::delete_, std::nullopt),
        "setAccessRoute");
    entity_.reset();
    co_await rpc.setInvAccessAutoRetryParams(models::AutoRetryParams{false, false},
                                             models::AutoRetrySettingType::setBoth);
    if (!self) {
        co_return;
    }
    setStatus(AuthStatus::loggedOut);
}

void AuthProvider::reset() {
    status_ = AuthStatus::notReady;
    entity_.reset();
    currentVersion_.reset();
    latestVersion_.reset();
}

}  // namespace drevik::providers
