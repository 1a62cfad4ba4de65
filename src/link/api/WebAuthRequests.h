/*
 * Describes the calls that list, add and delete web users and change a password. Each type names
 * its procedure in kName and its answer type in Answer. The listing has no arguments and passes
 * kName to PEmptyRequest; the others return it from name() and fill a body in toJson.
 */
#pragma once

// The users of the local web authentication.

#include <string>

#include "link/api/IProcedureRequest.h"
#include "link/api/WebAuthResponses.h"
#include "models/WebAuthCredentials.h"

namespace drevik::link {

struct PGetAllAuthUserRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_all_auth_user;
    using Answer = PGetAllAuthUserResponse;
    PGetAllAuthUserRequest() : PEmptyRequest(kName) {}
};

// "user".
struct PAddAuthUserRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::add_auth_user;
    using Answer = PAddAuthUserResponse;
    models::WebAuthCredentials user;
    explicit PAddAuthUserRequest(models::WebAuthCredentials user) : user(std::move(user)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "username".
struct PDeleteAuthUserRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::delete_auth_user;
    using Answer = PDeleteAuthUserResponse;
    std::string username;
    // explicit, so that a plain string passed by mistake does not become a deletion through
    // implicit conversion.
    explicit PDeleteAuthUserRequest(std::string username) : username(std::move(username)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "username", "oldPasswordHash", "newPasswordHash".
struct PChangeAuthUserPasswordRequest final : IProcedureRequest {
    // The procedure's name speaks of the current user, yet the body carries a username as well.
    static constexpr RPCProcedureName kName = RPCProcedureName::change_current_auth_user_password;
    using Answer = PChangeAuthUserPasswordResponse;
    std::string username;
    std::string oldPasswordHash;
    std::string newPasswordHash;
    // All three parameters are strings, so a call with swapped arguments still compiles; the order
    // is username, old hash, new hash.
    PChangeAuthUserPasswordRequest(std::string username, std::string oldPasswordHash,
                                   std::string newPasswordHash)
        : username(std::move(username)),
          oldPasswordHash(std::move(oldPasswordHash)),
          newPasswordHash(std::move(newPasswordHash)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

}  // namespace drevik::link
