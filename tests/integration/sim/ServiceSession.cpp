/*
 * Wraps a service link in blocking calls for tests. The link's signals append each event to one
 * growing list, and the waiting methods search that list from a shared mark, while the status
 * history reads it from the start. Calls return the raw answer or, in the stricter form, throw on
 * an error. The session must be opened before calls are made.
 */
#include "ServiceSession.h"

#include <stdexcept>

#include "link/core/RPCEnvelope.h"
#include "support/AwaitTask.h"

namespace drevik::simtest {

std::string describe(const link::MethodAnswer& answer) {
    std::string text = answer.errorClass ? std::string(link::toString(*answer.errorClass))
                                         : std::string("success");
    return text + " " + answer.data.dump();
}

ServiceSession::ServiceSession(const std::string& basePath)
    : link_(std::make_unique<link::ServiceLink>(basePath)) {
    // Connected before open starts the link, so early events are recorded too. The handlers
    // capture this, so the session must stay at one address.
    QObject::connect(link_.get(), &link::ServiceLink::eventReceived,
                     [this](const link::Json& body) { events.push_back(body); });
    QObject::connect(link_.get(), &link::ServiceLink::linkLost, [this] { lost_ = true; });
}

ServiceSession::~ServiceSession() = default;

bool ServiceSession::open() {
    try {
        test::await(link_->start());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

link::MethodAnswer ServiceSession::call(const std::string& procedure, const Json& data,
                                        std::chrono::milliseconds timeout) {
    return test::await(link_->call(procedure, data), timeout);
}

// Turns an error answer into an exception that names the procedure, so a test can use the data
// directly.
Json ServiceSession::ok(const std::string& procedure, const Json& data,
                        std::chrono::milliseconds timeout) {
    const link::MethodAnswer answer = call(procedure, data, timeout);
    if (answer.errorClass) {
        throw std::runtime_error(procedure + " failed: " + describe(answer));
    }
    return answer.data;
}

void ServiceSession::signIn() {
    const Json answer = ok("do_platform_user_login", Json{{"email", "demo@drevik.example"},
                                                          {"password", "drevik-demo-pass"}});
    // An answer without an error still counts as a failed sign-in when it carries no "value".
    if (!answer.contains("value")) {
        throw std::runtime_error("sign-in gave no token: " + answer.dump());
    }
}

// Each match moves the mark just past itself, so events skipped on the way are not seen by later
// waits: wait in the order the events come. A timeout throws and leaves the mark alone.
Json ServiceSession::waitForEvent(const std::function<bool(const Json&)>& matches, int timeoutMs) {
    std::size_t next = consumed_;
    Json found;
    const bool came = test::waitUntil(
        [&] {
            for (; next < events.size(); ++next) {
                if (matches(events[next])) {
                    found = events[next];
                    consumed_ = next + 1;
                    return true;
                }
            }
            return false;
        },
        std::chrono::milliseconds(timeoutMs));
    if (!came) {
        std::string seen;
        for (const Json& event : events) {
            seen += event.dump() + "\n";
        }
        throw std::runtime_error("no matching event came; events so far:\n" + seen);
    }
    return found;
}

Json ServiceSession::waitForRouteStatus(int routeId, const std::string& status, int timeoutMs) {
    return waitForEvent(
        [&](const Json& event) {
            // The defaults make events that lack a field fail to match instead of throwing.
            return event.value("type", "") == "UserRouteStatus" &&
                   event.value("routeId", -1) == routeId && event.value("status", "") == status;
        },
        timeoutMs);
}

// Ignores the mark, so it also returns statuses that earlier waits consumed or skipped.
std::vector<std::string> ServiceSession::routeStatuses(int routeId) const {
    std::vector<std::string> statuses;
    for (const Json& event : events) {
        if (event.value("type", "") == "UserRouteStatus" && event.value("routeId", -1) == routeId) {
            statuses.push_back(event.value("status", ""));
        }
    }
    return statuses;
}

bool ServiceSession::waitForLinkLost(int timeoutMs) {
    // A loss noted before this call counts at once.
    return test::waitUntil([this] { return lost_; }, std::chrono::milliseconds(timeoutMs));
}

}  // namespace drevik::simtest
