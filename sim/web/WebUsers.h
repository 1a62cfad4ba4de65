#pragma once

#include <QString>

#include <optional>
#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

class StateStore;

// The users of the service's local web interface: a name, the SHA-256 hex digest of the
// password and an administrator flag, kept in the state. When none is stored, a first
// administrator "admin" is made from the initial password setting (only its digest is kept).
class WebUsers {
public:
    WebUsers(StateStore& store, QString initialAdminPassword);

    // Makes the first administrator when there is no user; false when it cannot be stored.
    bool ensureAdministrator();
    const Json& all() const;
    std::optional<Json> find(const std::string& username) const;
    bool passwordMatches(const std::string& username, const std::string& password) const;

    // Each answers the reason for a refusal, or nothing when the change was stored.
    std::optional<std::string> add(const std::string& username, const std::string& hash,
                                   bool isAdmin);
    std::optional<std::string> remove(const std::string& username);
    std::optional<std::string> changePassword(const std::string& username,
                                              const std::string& oldHash,
                                              const std::string& newHash);

    static std::string hashPassword(const std::string& password);
    static bool isHash(const std::string& text);

private:
    StateStore& store_;
    QString initialAdminPassword_;
};

}  // namespace drevik::sim
