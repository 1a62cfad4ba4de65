/*
 * Fills a fixed list of four accounts from the settings and answers lookups and secret checks
 * against it. Passwords and the device token are hashed once, in the constructor; each later check
 * hashes the offered text and compares digests. The lookups return pointers into that list, which
 * does not change after construction, so they hold for as long as this object lives.
 */
#include "sim/account/DemoAccounts.h"

#include <QCryptographicHash>
#include <QString>

#include "runtime/log/Logger.h"
#include "sim/account/Totp.h"

namespace drevik::sim {

namespace {
QByteArray digest(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256);
}

// Differences are gathered over the full length, so the time taken does not tell where the first
// one lies. An empty digest matches nothing, not even another empty one, which keeps the SSO
// account from signing in by password.
bool sameDigest(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size() || a.isEmpty()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

std::string normalisedEmail(const std::string& email) {
    return QString::fromStdString(email).trimmed().toLower().toStdString();
}
}  // namespace

DemoAccounts::DemoAccounts(const DemoSettings& settings) {
    const QByteArray demo = digest(settings.demoPassword.toStdString());
    const QByteArray mfa = digest(settings.mfaPassword.toStdString());
    accounts_ = {
        {"64f0c0de0000000000000a01", "demo@drevik.example", "Dana Demo", demo, false, false, true},
        {"64f0c0de0000000000000a02", "mfa@drevik.example", "Milo Factor", mfa, true, false, true},
        {"64f0c0de0000000000000a03", "sso@drevik.example", "Sami Single", {}, false, true, true},
        {"64f0c0de0000000000000a04", "unverified@drevik.example", "Una Verified", demo, false,
         false, false},
    };
    // A secret that decodes to no bytes is treated like one that does not decode, so an empty key
    // is not taken from the settings.
    if (const auto key = Totp::decodeBase32(settings.totpSecret); key && !key->isEmpty()) {
        totpKey_ = *key;
    } else {
        log::logger().error("drevikd-sim: the TOTP secret is not base32; using the default");
        totpKey_ = Totp::decodeBase32(DemoSettings::defaultTotpSecret()).value_or(QByteArray());
    }
    deviceTokenDigest_ = digest(settings.deviceToken.toStdString());
}

const DemoAccount* DemoAccounts::byEmail(const std::string& email) const {
    const std::string wanted = normalisedEmail(email);
    for (const DemoAccount& account : accounts_) {
        if (account.email == wanted) {
            return &account;
        }
    }
    return nullptr;
}

const DemoAccount* DemoAccounts::byId(const std::string& id) const {
    for (const DemoAccount& account : accounts_) {
        if (account.id == id) {
            return &account;
        }
    }
    return nullptr;
}

bool DemoAccounts::passwordMatches(const DemoAccount& account, const std::string& password) const {
    return sameDigest(account.passwordDigest, digest(password));
}

bool DemoAccounts::isDeviceToken(const std::string& token) const {
    return sameDigest(deviceTokenDigest_, digest(token));
}

Json DemoAccounts::userJson(const DemoAccount& account) const {
    Json tenant = Json::object();
    tenant["_id"] = tenantId();
    tenant["name"] = tenantName();
    Json user = Json::object();
    user["_id"] = account.id;
    user["name"] = account.name;
    user["email"] = account.email;
    user["tenant"] = tenant;
    user["mfaEnabled"] = account.mfa;
    user["ssoEnabled"] = account.sso;
    return user;
}

Json DemoAccounts::deviceJson() const {
    Json device = Json::object();
    device["_id"] = deviceId();
    device["name"] = "Demo Workstation";
    device["tenant"] = tenantName();
    return device;
}

}  // namespace drevik::sim
