/*
 * Issues platform tokens and decides whether one is still accepted. Records live in the state
 * document under platform/tokens and hold a SHA-256 digest in place of the token. Additions and
 * revocations go through the store's change call and report its result, while validate only reads.
 * A token's end is worked out from its issue time and the current lifetime, so records carry no
 * expiry of their own.
 */
#include "sim/account/TokenRegistry.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

#include <array>

#include "config/BuildConfig.h"

namespace drevik::sim {

namespace {
constexpr std::size_t kRecordsKept = 200;

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

const char* kindName(TokenKind kind) {
    return kind == TokenKind::user ? "user" : "device";
}
}  // namespace

std::string tokenDigest(const std::string& token) {
    return QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

TokenRegistry::TokenRegistry(StateStore& store, const DemoAccounts& accounts, int lifetimeSeconds)
    : store_(store), accounts_(accounts), lifetimeSeconds_(lifetimeSeconds) {}

// A digest can occur more than once, because each device session adds a record for the same token.
// The pointer leads into the store's document, so use it before the next change.
const Json* TokenRegistry::record(const std::string& digest) const {
    const Json& tokens = store_.document()["platform"]["tokens"];
    // The newest record of a digest wins.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (it->is_object() && it->value("sha256", "") == digest) {
            return &*it;
        }
    }
    return nullptr;
}

bool TokenRegistry::add(const std::string& digest, TokenKind kind, const std::string& subject) {
    Json entry = Json::object();
    entry["sha256"] = digest;
    entry["kind"] = kindName(kind);
    entry["subject"] = subject;
    entry["issuedAt"] = nowMs();
    entry["revoked"] = false;
    return store_.change([&](Json& document) {
        Json& tokens = document["platform"]["tokens"];
        if (!tokens.is_array()) {
            tokens = Json::array();
        }
        tokens.push_back(entry);
        // Trimming comes after the append, so the new record counts towards the 200 and the oldest
        // leave from the front. A user token whose record has left is no longer accepted.
        while (tokens.size() > kRecordsKept) {
            tokens.erase(tokens.begin());
        }
    });
}

std::optional<std::string> TokenRegistry::issue(const DemoAccount& account) {
    // Eight 32-bit values give 32 random bytes, which become 43 Base64 characters without padding.
    std::array<quint32, 8> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    const QByteArray bytes(reinterpret_cast<const char*>(random.data()),
                           static_cast<qsizetype>(random.size() * sizeof(quint32)));
    const std::string token =
        std::string(config::kUserTokenPrefix) +
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .toStdString();
    // A token that could not be recorded is not handed out, since validate would refuse it.
    if (!add(tokenDigest(token), TokenKind::user, account.id)) {
        return std::nullopt;
    }
    return token;
}

bool TokenRegistry::startDeviceSession(const std::string& token) {
    return add(tokenDigest(token), TokenKind::device, accounts_.deviceId());
}

std::optional<TokenIdentity> TokenRegistry::validate(const std::string& token) const {
    if (token.empty()) {
        return std::nullopt;
    }
    const Json* entry = record(tokenDigest(token));
    const bool device = accounts_.isDeviceToken(token);
    if (entry == nullptr) {
        // A registered device's token is valid before its first session.
        if (device) {
            // The issue time is the present moment, so the token's end keeps moving ahead until
            // startDeviceSession records a fixed one.
            return TokenIdentity{TokenKind::device, accounts_.deviceId(), nowMs()};
        }
        return std::nullopt;
    }
    // A record without the flag counts as revoked.
    if (entry->value("revoked", true)) {
        return std::nullopt;
    }
    TokenIdentity identity;
    identity.kind = entry->value("kind", "") == "device" ? TokenKind::device : TokenKind::user;
    identity.subject = entry->value("subject", "");
    identity.issuedAtMs = entry->value("issuedAt", qint64{0});
    // The record alone is not enough: a device token must still match the configured one, and a
    // user must still be in the directory. Changing the configured device token thus ends the old
    // one's sessions.
    if (identity.kind == TokenKind::device ? !device
                                           : accounts_.byId(identity.subject) == nullptr) {
        return std::nullopt;
    }
    // A lifetime of 0 or less means no expiry. With 60 seconds and an issue time of 1,000,000 ms,
    // the token is refused from 1,060,000 on. The qint64 factor keeps the product from overflowing
    // an int once the lifetime passes 2,147,483 seconds.
    if (lifetimeSeconds_ > 0 && nowMs() >= identity.issuedAtMs + lifetimeSeconds_ * qint64{1000}) {
        return std::nullopt;
    }
    return identity;
}

bool TokenRegistry::revoke(const std::string& token) {
    const std::string digest = tokenDigest(token);
    return store_.change([&](Json& document) {
        // Every record of the digest is marked, not just the newest. A device session started
        // later adds an unrevoked record, which then wins.
        for (Json& entry : document["platform"]["tokens"]) {
            if (entry.is_object() && entry.value("sha256", "") == digest) {
                entry["revoked"] = true;
            }
        }
    });
}

std::optional<qint64> TokenRegistry::expiresAtMs(const std::string& token) const {
    if (lifetimeSeconds_ <= 0) {
        return std::nullopt;
    }
    // Going through validate means that a revoked or already expired token has no end to report,
    // just like an unknown one.
    const auto identity = validate(token);
    if (!identity) {
        return std::nullopt;
    }
    return identity->issuedAtMs + lifetimeSeconds_ * qint64{1000};
}

}  // namespace drevik::sim
