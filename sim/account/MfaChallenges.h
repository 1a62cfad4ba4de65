#pragma once

#include <QDateTime>

#include <map>
#include <string>

namespace drevik::sim {

// Second-factor challenges under way: a password sign-in that needs a code gets an id, which the
// code answers. A challenge lasts five minutes and allows five wrong codes.
class MfaChallenges {
public:
    enum class Outcome { accepted, wrongCode, expired };
    static constexpr int kLifetimeSeconds = 300;
    static constexpr int kAttempts = 5;

    std::string open(const std::string& accountId);
    // On acceptance the challenge ends and accountId is set.
    Outcome answer(const std::string& id, bool codeIsRight, std::string& accountId);

private:
    struct Challenge {
        std::string accountId;
        QDateTime opened;
        int wrongCodes = 0;
    };
    void dropExpired();

    std::map<std::string, Challenge> open_;
};

}  // namespace drevik::sim
