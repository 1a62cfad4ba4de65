#pragma once

#include <QDateTime>

#include <map>
#include <optional>
#include <string>

namespace drevik::sim {

// Single sign-on sessions under way. A session begins when the client asks for it, is completed
// when the user presses "Continue" on the sign-in page, and is collected once by the client.
// It lasts ten minutes.
class SsoSessions {
public:
    static constexpr int kLifetimeSeconds = 600;

    enum class State { unknown, pending, completed };

    std::string open(const std::string& accountId);
    State state(const std::string& id);
    // The account of a pending session, for the sign-in page.
    std::optional<std::string> pendingAccount(const std::string& id);
    bool complete(const std::string& id);
    // Ends a completed session and yields its account.
    std::optional<std::string> collect(const std::string& id);

private:
    struct Session {
        std::string accountId;
        QDateTime opened;
        bool completed = false;
    };
    void dropExpired();

    std::map<std::string, Session> sessions_;
};

}  // namespace drevik::sim
