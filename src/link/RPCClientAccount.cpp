// RPCClient: the platform account, the local web-authentication users and the logs.
#include "link/RPCClientCall.h"
#include "link/api/AccountRequests.h"
#include "link/api/AccountResponses.h"
#include "link/api/LogRequests.h"
#include "link/api/LogResponses.h"
#include "link/api/WebAuthRequests.h"
#include "link/api/WebAuthResponses.h"

namespace drevik::link {

using namespace models;

// The awaited value is a unique_ptr to the decoded answer, so the parentheses let `->` pick its
// field. The pointer lives to the end of the full expression, long enough for the field to be
// copied into the result.
QCoro::Task<PlatformSigninResponse> RPCClient::userSignin(std::string email, std::string password) {
    co_return (co_await send(PUserLoginRequest(std::move(email), std::move(password))))
        ->signinResponse;
}

// Yields the same type as userSignin(), so a caller can handle both results in one place.
QCoro::Task<PlatformSigninResponse> RPCClient::userResponseMFA(std::string mfaId,
                                                               std::string code) {
    co_return (co_await send(PUserResponseMFARequest(std::move(mfaId), std::move(code))))
        ->signinResponse;
}

QCoro::Task<SSOSession> RPCClient::userSSOLogin(std::string email) {
    co_return (co_await send(PUserLoginWithSSORequest(std::move(email))))->session;
}

QCoro::Task<SSOGetTokenResponse> RPCClient::userSSOGetToken(std::string sessionId) {
    co_return (co_await send(PUserSSOGetTokenRequest(std::move(sessionId))))->response;
}

// There is no value to hand back, but the answer is still awaited so that a failure reaches the
// caller as an exception.
QCoro::Task<void> RPCClient::userSignout() {
    co_await send(PUserLogoutRequest());
}

QCoro::Task<DrevikUser> RPCClient::getCurrentUser() {
    co_return (co_await send(PUserInfoRequest()))->user;
}

QCoro::Task<DrevikDeviceInfo> RPCClient::getCurrentDevice() {
    co_return (co_await send(PGetDeviceCurrentRequest()))->deviceInfo;
}

// Returns the whole list the answer carries; nothing is filtered by visibility here.
QCoro::Task<std::vector<DrevikTenantAccess>> RPCClient::getUserInvisibleServices() {
    co_return (co_await send(PUserAccessesRequest()))->list;
}

QCoro::Task<void> RPCClient::setToken(std::string token) {
    co_await send(PSetTokenRequest(std::move(token)));
}

// The optional is passed on as decoded, so callers must be ready for no token.
QCoro::Task<std::optional<std::string>> RPCClient::getToken() {
    co_return (co_await send(PGetTokenRequest()))->token;
}

QCoro::Task<std::vector<WebAuthCredentials>> RPCClient::getAllAuthUser() {
    co_return (co_await send(PGetAllAuthUserRequest()))->credentialsList;
}

QCoro::Task<void> RPCClient::addAuthUser(WebAuthCredentials user) {
    co_await send(PAddAuthUserRequest(std::move(user)));
}

// Nothing but the username goes out, so it alone has to identify the user.
QCoro::Task<void> RPCClient::deleteAuthUser(std::string username) {
    co_await send(PDeleteAuthUserRequest(std::move(username)));
}

// Old hash first, then new: both are plain strings, so swapping them would still compile. They are
// sent as given, with no hashing done here.
QCoro::Task<void> RPCClient::changeAuthUserPassword(std::string username, std::string oldHash,
                                                    std::string newHash) {
    co_await send(PChangeAuthUserPasswordRequest(std::move(username), std::move(oldHash),
                                                 std::move(newHash)));
}

// Both bounds are sent unchanged, so their unit and order are up to the caller.
QCoro::Task<TrafficLog> RPCClient::getTrafficLogs(std::int64_t start, std::int64_t end) {
    // Held in a local so that the logs can be moved out; `->` on the awaited pointer gives an
    // lvalue, which would be copied.
    auto response = co_await send(PGetTrafficLogsRequest(start, end));
    co_return std::move(response->trafficLogs);
}

QCoro::Task<std::vector<ActionLog>> RPCClient::getActionLogs() {
    // Named for the same reason as in getTrafficLogs(): the list is moved, not copied.
    auto response = co_await send(PGetActionLogRequest());
    co_return std::move(response->actionLogs);
}

QCoro::Task<std::string> RPCClient::getActionLogFilePath() {
    co_return (co_await send(PGetActionLogFilePathRequest()))->actionLogFilePath;
}

QCoro::Task<void> RPCClient::setActionLogFilePath(std::string path) {
    co_await send(PSetActionLogFilePathRequest(std::move(path)));
}

}  // namespace drevik::link
