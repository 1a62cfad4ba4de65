/*
 * Keeps the client's record of the session and changes it mostly through requests to the service.
 * The kind of a token picks the request that loads the entity; verifyToken only fills the token
 * and the entity, while reloadUser also moves the status. Each coroutine takes an epoch ticket
 * first and awaits through it, so that work no longer wanted ends at an await and leaves the
 * fields alone.
 */
#include "providers/AuthProvider.h"

#include "link/RPCClient.h"
#include "link/api/GeneralError.h"
#include "providers/AppContext.h"
#include "models/TokenType.h"
#include "providers/VersionCheck.h"
#include "runtime/Detached.h"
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

// Both alternatives of the variant convert to the same base, so one visitor serves a user and a
// device alike. The pointer leads into entity_ and holds only until the entity is replaced or
// reset.
const models::DrevikEntity* AuthProvider::entity() const {
    if (!entity_) {
        return nullptr;
    }
    return std::visit([](const auto& e) -> const models::DrevikEntity* { return &e; }, *entity_);
}

// Status and entity are both set before the single signal, so a listener never sees one without
// the other.
void AuthProvider::init(std::optional<SignedInEntity> entity) {
    status_ = entity ? AuthStatus::loggedIn : AuthStatus::loggedOut;
    entity_ = std::move(entity);
    emit changed();
}

// The token only decides which request goes out; neither request carries it, so the answer
// describes the session the service itself holds.
QCoro::Task<SignedInEntity> AuthProvider::loadEntity(std::string token) {
    switch (models::checkTokenType(token)) {
        case models::TokenType::userToken:
            co_return SignedInEntity(co_await context_.rpc().getCurrentUser());
        case models::TokenType::deviceToken:
            co_return SignedInEntity(co_await context_.rpc().getCurrentDevice());
        case models::TokenType::unknown:
            break;
    }
    // This type does not derive from std::exception, so a caller must catch it by name or with a
    // catch-all.
    throw UnknownToken{};
}

QCoro::Task<bool> AuthProvider::verifyToken(std::optional<std::string> token) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Stored before the request, so token() already returns it while the entity is loading.
    token_ = token;
    if (!token || token->empty()) {
        token_.reset();
        co_return false;
    }
    try {
        SignedInEntity entity = co_await wanted(loadEntity(*token));
        entity_ = std::move(entity);
        co_return true;
    } catch (const runtime::WorkAbandoned&) {
        // Must come before the catch-all: swallowed there, abandoned work would go on to clear
        // token_ instead of ending.
        throw;
    } catch (...) {
        // A token that cannot be verified is treated as none.
    }
    token_.reset();
    co_return false;
}

QCoro::Task<bool> AuthProvider::reloadUser() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    try {
        const std::optional<std::string> token = co_await wanted(context_.rpc().getToken());
        if (!token) {
            log::logger().info("Token not found");
            setStatus(AuthStatus::loggedOut);
            co_return false;
        }
        // The inner handler is needed because the outer one takes only std::exception, which
        // UnknownToken is not.
        try {
            SignedInEntity entity = co_await wanted(loadEntity(*token));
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
    setStatus(AuthStatus::loggedOut);
    co_return false;
}

QCoro::Task<void> AuthProvider::checkVersion() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    currentVersion_ = models::DrevikVersion::currentAppVersion();
    const ReleaseLists lists = co_await wanted(context_.rpc().getAllReleaseVersion());
    const auto latest = lists.find("latest");
    if (latest == lists.end() || latest->second.empty()) {
        throw link::GeneralError("The service lists no latest release");
    }
    // The first entry of the "latest" list counts as the newest release.
    latestVersion_ = latest->second.front();
    log::logger().info("currentVersion = " + currentVersion_->tag);
    log::logger().info("latestVersion = " + latestVersion_->tag);
    if (const auto decided =
            upgradeDecision(currentVersion_->versionNumber, latestVersion_->versionNumber, lists)) {
        // Written directly rather than through setStatus, so the one signal below covers the
        // versions and the status together. Without a decision the status stays as it was.
        status_ = *decided;
    }
    emit changed();
}

QCoro::Task<void> AuthProvider::logout() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    auto& rpc = context_.rpc();
    // Comes first: if the sign-out fails, the entity and the status are still untouched.
    co_await wanted(rpc.userSignout());
    // Not awaited, so the sign-out neither waits for the route setting nor fails with it.
    runtime::runDetached(
        rpc.setAccessRoute(models::SetPlatformConstraintCommand::delete_, std::nullopt),
        "setAccessRoute");
    entity_.reset();
    co_await wanted(rpc.setInvAccessAutoRetryParams(models::AutoRetryParams{false, false},
                                                    models::AutoRetrySettingType::setBoth));
    setStatus(AuthStatus::loggedOut);
}

void AuthProvider::reset() {
    status_ = AuthStatus::notReady;
    entity_.reset();
    currentVersion_.reset();
    latestVersion_.reset();
}

}  // namespace drevik::providers
