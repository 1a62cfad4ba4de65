#pragma once

#include <QHttpServer>
#include <QObject>

#include <string>

#include "sim/account/DemoAccounts.h"
#include "sim/account/SsoSessions.h"

namespace drevik::sim {

// The identity provider's part of single sign-on, served by the service itself on the loopback
// interface: the browser opens /sso/<session>, the user presses "Continue", and the session is
// completed for the client to collect.
class SsoWebPage : public QObject {
    Q_OBJECT
public:
    SsoWebPage(SsoSessions& sessions, const DemoAccounts& accounts, QObject* parent = nullptr);

    // Listens on 127.0.0.1 at the port (0: any free one); false when it cannot.
    bool listen(quint16 port);
    quint16 port() const { return port_; }
    // The address the client opens for a session.
    std::string pageAddress(const std::string& sessionId) const;

private:
    QHttpServerResponse page(const QString& sessionId);
    QHttpServerResponse proceed(const QString& sessionId);

    SsoSessions& sessions_;
    const DemoAccounts& accounts_;
    QHttpServer server_;
    quint16 port_ = 0;
};

}  // namespace drevik::sim
