#pragma once

#include <optional>
#include <string>

#include "sim/SimOptions.h"
#include "sim/SimReply.h"

namespace drevik::sim {

class StateStore;
class NodeNetwork;
class RouteEngine;
class DemoAccounts;
class TokenRegistry;
class PlatformSession;
class MfaChallenges;
class SsoSessions;
class SsoWebPage;
class OrganisationServices;
class ReleaseCatalogue;
class ServiceLogBuffer;
class ActionRecorder;
class GatewaySwitch;

// What the service itself does for its procedures: who it is, and restarting or ending itself
// once the answer has gone out.
class ServiceControl {
public:
    virtual ~ServiceControl() = default;
    virtual std::string buildId() const = 0;
    virtual std::optional<std::string> preBootError() const = 0;
    virtual void restartAfterAnswer() = 0;
    virtual void shutdownAfterAnswer() = 0;
};

// The parts of the service the procedure groups work on.
struct SimContext {
    const SimOptions& options;
    StateStore& state;
    const NodeNetwork& network;
    RouteEngine& routes;
    DemoAccounts& accounts;
    TokenRegistry& tokens;
    PlatformSession& session;
    MfaChallenges& mfa;
    SsoSessions& sso;
    SsoWebPage& ssoPage;
    OrganisationServices& services;
    ReleaseCatalogue& releases;
    ServiceLogBuffer& log;
    ActionRecorder& recorder;
    ServiceControl& control;
    GatewaySwitch& gateway;
};

// The answer to a procedure that needs the platform while nobody is signed in (or the stored
// token is no longer valid); nothing while the session is valid.
std::optional<SimReply> requireSession(const SimContext& context);
// A failed write of the state: the change was not made.
SimReply stateNotStored();

}  // namespace drevik::sim
