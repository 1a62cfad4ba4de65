#pragma once

#include <QCoro/QCoroTask>

#include "models/ApplicationMode.h"

namespace drevik::link {
class RPCClient;
}

namespace drevik::test {

// What a test arranges in the service through the client's own link before it looks at the
// client: who is signed in, the stored mode, which routes run.

// Stops every route and waits until the service lists none that is still running.
QCoro::Task<void> stopEveryRoute(link::RPCClient& rpc);
// Signs the demo user in (a user token is then stored).
QCoro::Task<void> signInDemoUser(link::RPCClient& rpc);
// Stores the demo device's token.
QCoro::Task<void> useDeviceToken(link::RPCClient& rpc);
// Ends the platform session, if there is one: no token is stored afterwards.
QCoro::Task<void> signOutOfPlatform(link::RPCClient& rpc);
// Starts the access route with every hop left to the service; its id.
QCoro::Task<int> startAccessRoute(link::RPCClient& rpc);

}  // namespace drevik::test
