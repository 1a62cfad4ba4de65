#pragma once

#include <QObject>
#include <QTimer>

#include <optional>
#include <string>

#include "sim/account/TokenRegistry.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

// The session the service holds with the platform: the stored token and whether the platform
// still accepts it. Reports every change of validity it finds (a token set, one that expired or
// was invalidated) through validityChanged.
class PlatformSession : public QObject {
    Q_OBJECT
public:
    PlatformSession(StateStore& store, TokenRegistry& registry, QObject* parent = nullptr);

    std::string storedToken() const;
    // Whom the stored token names, while the platform accepts it.
    std::optional<TokenIdentity> identity() const;
    // Stores an accepted token; false when the state cannot be written.
    bool store(const std::string& token);
    // Ends the session: the platform revokes the token and the service forgets it.
    bool logout();
    // The platform stops accepting the stored token. False when there is none.
    bool invalidate();
    // Watches the stored token's end of life (after a restart or a change of lifetime).
    void watchExpiry();

signals:
    void validityChanged(bool valid);

private:
    void expired();

    StateStore& store_;
    TokenRegistry& registry_;
    QTimer expiry_;
};

}  // namespace drevik::sim
