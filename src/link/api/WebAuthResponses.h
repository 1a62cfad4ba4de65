/*
 * Holds the answers about web users. The add, delete and password-change answers come from one
 * macro, while the two queries have typed members that fromJson fills and toJson writes back.
 */
#pragma once

// Answers about the users of the local web authentication.

#include <optional>
#include <vector>

#include "link/api/IProcedureResponse.h"
#include "models/WebAuthCredentials.h"

namespace drevik::link {

DREVIK_NOTHING_RESPONSE(PAddAuthUserResponse);
DREVIK_NOTHING_RESPONSE(PDeleteAuthUserResponse);
DREVIK_NOTHING_RESPONSE(PChangeAuthUserPasswordResponse);

// "credentialsList", required.
struct PGetAllAuthUserResponse final : IProcedureResponse {
    // May be empty: a list with no entries differs from a missing field.
    std::vector<models::WebAuthCredentials> credentialsList;
    static PGetAllAuthUserResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "credentials", or none.
struct PGetCurrentAuthUserResponse final : IProcedureResponse {
    std::optional<models::WebAuthCredentials> credentials;
    static PGetCurrentAuthUserResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

}  // namespace drevik::link
