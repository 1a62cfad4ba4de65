#pragma once

#include <QByteArray>

#include <string>
#include <vector>

#include "sim/SimOptions.h"
#include "sim/SimReply.h"

namespace drevik::sim {

// A user of the simulated platform.
struct DemoAccount {
    std::string id;
    std::string email;
    std::string name;
    QByteArray passwordDigest;  // SHA-256 of the password; empty: signs in by SSO only
    bool mfa = false;
    bool sso = false;
    bool verified = true;
};

// The platform's directory: the seeded demo accounts, the demo organisation and its registered
// device. Passwords are kept as digests and compared in constant time.
class DemoAccounts {
public:
    explicit DemoAccounts(const DemoSettings& settings);

    // Matches the e-mail address without regard to case or surrounding blanks.
    const DemoAccount* byEmail(const std::string& email) const;
    const DemoAccount* byId(const std::string& id) const;
    bool passwordMatches(const DemoAccount& account, const std::string& password) const;
    const QByteArray& totpKey() const { return totpKey_; }
    bool isDeviceToken(const std::string& token) const;

    std::string tenantName() const { return "Drevik Demo Org"; }
    std::string tenantId() const { return "64f0c0de00000000000000a1"; }
    std::string deviceId() const { return "64f0c0de00000000000000d1"; }
    // get_platform_user_info
    Json userJson(const DemoAccount& account) const;
    // The deviceInfo of get_device_current
    Json deviceJson() const;

private:
    std::vector<DemoAccount> accounts_;
    QByteArray totpKey_;
    QByteArray deviceTokenDigest_;
};

}  // namespace drevik::sim
