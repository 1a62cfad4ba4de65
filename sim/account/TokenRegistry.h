#pragma once

#include <QtGlobal>

#include <optional>
#include <string>

#include "sim/account/DemoAccounts.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

enum class TokenKind { user, device };

// Whom a valid token names.
struct TokenIdentity {
    TokenKind kind = TokenKind::user;
    std::string subject;  // the account id, or the device id
    qint64 issuedAtMs = 0;
};

// The simulated platform's record of the tokens it issued: their SHA-256 digests (never the
// tokens), whom they name, when they were issued and whether they were revoked. Kept in the
// state's "platform" section so that a token survives a restart of the service.
class TokenRegistry {
public:
    TokenRegistry(StateStore& store, const DemoAccounts& accounts, int lifetimeSeconds);

    // A new user token for the account; nothing when the record cannot be stored.
    std::optional<std::string> issue(const DemoAccount& account);
    // A device's session starts when its token is set; false when it cannot be recorded.
    bool startDeviceSession(const std::string& token);
    // Whom the token names, when the platform accepts it now.
    std::optional<TokenIdentity> validate(const std::string& token) const;
    bool revoke(const std::string& token);
    // When the token stops being valid; nothing when it has no end.
    std::optional<qint64> expiresAtMs(const std::string& token) const;
    void setLifetime(int seconds) { lifetimeSeconds_ = seconds; }

private:
    const Json* record(const std::string& digest) const;
    bool add(const std::string& digest, TokenKind kind, const std::string& subject);

    StateStore& store_;
    const DemoAccounts& accounts_;
    int lifetimeSeconds_;
};

std::string tokenDigest(const std::string& token);

}  // namespace drevik::sim
