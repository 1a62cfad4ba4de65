#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/ServiceLink.h"

namespace drevik::simtest {

using Json = link::Json;

// The client's own link to a service, used synchronously by the tests: calls, the events that
// arrived, and whether the link was lost.
class ServiceSession {
public:
    explicit ServiceSession(const std::string& basePath);
    ~ServiceSession();

    // Opens both endpoints; false when the service is not there.
    bool open();
    // A call waits `timeout` for its answer; a month of logs under the sanitizers takes longer
    // than the default.
    link::MethodAnswer call(const std::string& procedure, const Json& data = Json::object(),
                            std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The body of a successful answer; throws with the error body otherwise.
    Json ok(const std::string& procedure, const Json& data = Json::object(),
            std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Signs in as demo@ with the default password.
    void signIn();

    // Runs the event loop until an event matches, looking first at those received since the
    // last match: waits consume the events in order. The matching event; throws when none came
    // in time.
    Json waitForEvent(const std::function<bool(const Json&)>& matches, int timeoutMs = 20000);
    Json waitForRouteStatus(int routeId, const std::string& status, int timeoutMs = 20000);
    // The statuses the route's events reported so far, in order.
    std::vector<std::string> routeStatuses(int routeId) const;
    bool waitForLinkLost(int timeoutMs = 20000);

    std::vector<Json> events;

private:
    std::unique_ptr<link::ServiceLink> link_;
    bool lost_ = false;
    std::size_t consumed_ = 0;
};

// An error body's description for failure messages.
std::string describe(const link::MethodAnswer& answer);

}  // namespace drevik::simtest
