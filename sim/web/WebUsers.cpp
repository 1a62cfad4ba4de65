/*
 * Manages the user list kept under service.webUsers in the state. ensureAdministrator() has to run
 * first, since other methods read fields on the assumption that entries are whole. Name lookups
 * ignore case; changes are validated, then made inside StateStore::change(), so a failed write
 * leaves the old list current. Passwords are stored and compared as SHA-256 hex digests, and add()
 * and changePassword() take digests from the caller rather than plain text.
 */
#include "sim/web/WebUsers.h"

#include <QCryptographicHash>

#include "runtime/log/Logger.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

namespace {
bool sameName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Collects the differences of all bytes instead of stopping at the first, so the time taken does
// not tell how much of a digest matched. A pair such as 'a' and 'b' gives 0x61 ^ 0x62 = 3, and
// OR-ing keeps the result nonzero from then on.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}
}  // namespace

WebUsers::WebUsers(StateStore& store, QString initialAdminPassword)
    : store_(store), initialAdminPassword_(std::move(initialAdminPassword)) {}

std::string WebUsers::hashPassword(const std::string& password) {
    return QCryptographicHash::hash(QByteArray::fromStdString(password), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Upper-case digits are refused because hashPassword() produces lower case and sameText() compares
// bytes, so such a digest would not match.
bool WebUsers::isHash(const std::string& text) {
    if (text.size() != 64) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

bool WebUsers::ensureAdministrator() {
    // Entries that are not whole users (a hand-edited state) would trip every later lookup;
    // they are dropped with a log line, the rest kept.
    Json kept = Json::array();
    for (const Json& user : all()) {
        const bool whole = user.is_object() && user.contains("username") &&
                           user["username"].is_string() && user.contains("hashedPassword") &&
                           user["hashedPassword"].is_string() &&
                           (!user.contains("isAdmin") || user["isAdmin"].is_boolean());
        if (whole) {
            kept.push_back(user);
        } else {
            log::logger().warning("drevikd-sim: dropping a stored web user that is incomplete");
        }
    }
    // Fewer kept than stored means something was dropped, and the shorter list is saved. If
    // nothing was dropped there is no write; if nothing is left, the code goes on to create the
    // administrator, whose entry replaces the list.
    if (kept.size() != all().size() && !kept.empty()) {
        return store_.setService("webUsers", std::move(kept));
    }
    if (!kept.empty()) {
        return true;
    }
    Json admin = Json::object();
    admin["username"] = "admin";
    admin["isAdmin"] = true;
    admin["hashedPassword"] = hashPassword(initialAdminPassword_.toStdString());
    log::logger().info("drevikd-sim: made the web interface's first administrator \"admin\"");
    return store_.setService("webUsers", Json::array({admin}));
}

// A missing or non-array value reads as no users. The reference can point into the store's
// document, so it must not be used after a change; find() returns a copy, which stays valid.
const Json& WebUsers::all() const {
    static const Json none = Json::array();
    const Json& users = store_.service("webUsers");
    return users.is_array() ? users : none;
}

std::optional<Json> WebUsers::find(const std::string& username) const {
    for (const Json& user : all()) {
        if (user.is_object() && sameName(user.value("username", ""), username)) {
            return user;
        }
    }
    return std::nullopt;
}

bool WebUsers::passwordMatches(const std::string& username, const std::string& password) const {
    const auto user = find(username);
    return user && sameText(user->value("hashedPassword", ""), hashPassword(password));
}

std::optional<std::string> WebUsers::add(const std::string& username, const std::string& hash,
                                         bool isAdmin) {
    // Trimmed before the duplicate check, so " Bob " clashes with a stored "bob".
    const QString name = QString::fromStdString(username).trimmed();
    if (name.isEmpty()) {
        return "The user name is empty";
    }
    if (!isHash(hash)) {
        return "The password hash must be 64 lower-case hexadecimal digits";
    }
    if (find(name.toStdString())) {
        return "A user named " + name.toStdString() + " exists already";
    }
    Json user = Json::object();
    user["username"] = name.toStdString();
    user["isAdmin"] = isAdmin;
    user["hashedPassword"] = hash;
    if (!store_.change([&](Json& document) { document["service"]["webUsers"].push_back(user); })) {
        return "The service cannot store its state; nothing was changed";
    }
    return std::nullopt;
}

std::optional<std::string> WebUsers::remove(const std::string& username) {
    const auto user = find(username);
    if (!user) {
        return "No user named " + username;
    }
    if (user->value("isAdmin", false)) {
        // Counted only when the target is an administrator: with two, the removal goes on; with
        // one, it is refused.
        int admins = 0;
        for (const Json& other : all()) {
            admins += other.value("isAdmin", false) ? 1 : 0;
        }
        if (admins <= 1) {
            return "The last administrator cannot be deleted";
        }
    }
    // Takes the stored spelling, so the exact comparison in the edit finds "bob" when the request
    // said "BOB".
    const std::string name = user->value("username", "");
    if (!store_.change([&](Json& document) {
            Json& users = document["service"]["webUsers"];
            for (auto it = users.begin(); it != users.end(); ++it) {
                if (it->value("username", "") == name) {
                    // erase() invalidates the iterator, so the loop has to end here.
                    users.erase(it);
                    break;
                }
            }
        })) {
        return "The service cannot store its state; nothing was changed";
    }
    return std::nullopt;
}

std::optional<std::string> WebUsers::changePassword(const std::string& username,
                                                    const std::string& oldHash,
                                                    const std::string& newHash) {
    const auto user = find(username);
    if (!user) {
        return "No user named " + username;
    }
    // oldHash is compared as given, so the caller must pass a digest; a plain password would not
    // match.
    if (!sameText(user->value("hashedPassword", ""), oldHash)) {
        return "The current password is not right";
    }
    if (!isHash(newHash)) {
        return "The password hash must be 64 lower-case hexadecimal digits";
    }
    const std::string name = user->value("username", "");
    if (!store_.change([&](Json& document) {
            for (Json& entry : document["service"]["webUsers"]) {
                if (entry.value("username", "") == name) {
                    entry["hashedPassword"] = newHash;
                }
            }
        })) {
        return "The service cannot store its state; nothing was changed";
    }
    return std::nullopt;
}

}  // namespace drevik::sim
