/*
 * Finds the handler for a procedure name and guards its reply. Handlers are registered through
 * add() or addSync(), which share one map; dispatch() then checks the name and the body, calls the
 * handler and turns its exceptions into generic error replies.
 */
#include "sim/ProcedureRouter.h"

#include <memory>

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"

namespace drevik::sim {

void ProcedureRouter::add(const std::string& procedure, Handler handler) {
    // Registering a name again replaces the earlier handler.
    handlers_[procedure] = std::move(handler);
}

void ProcedureRouter::addSync(const std::string& procedure, SyncHandler handler) {
    // Wrapped to look like any other handler. If the inner one throws, nothing has been answered
    // yet, and dispatch() sends the error.
    handlers_[procedure] = [handler = std::move(handler)](const Json& request, Reply reply) {
        reply(handler(request));
    };
}

bool ProcedureRouter::knows(const std::string& procedure) const {
    return handlers_.contains(procedure);
}

std::vector<std::string> ProcedureRouter::procedures() const {
    std::vector<std::string> names;
    names.reserve(handlers_.size());
    for (const auto& [name, handler] : handlers_) {
        names.push_back(name);
    }
    return names;
}

void ProcedureRouter::dispatch(const std::string& procedure, const Json& request,
                               Reply reply) const {
    const auto handler = handlers_.find(procedure);
    if (handler == handlers_.end()) {
        log::logger().warning("drevikd-sim: unknown procedure " + procedure);
        reply(SimReply::generic("Unknown procedure: " + procedure));
        return;
    }
    if (!request.is_object()) {
        log::logger().warning("drevikd-sim: " + procedure + ": the body is not an object");
        reply(SimReply::generic("Invalid request for " + procedure +
                                ": the body must be a JSON object"));
        return;
    }
    // The reply may be handed on before the handler throws; answer only once either way.
    auto answered = std::make_shared<bool>(false);
    // Copies of this callable share one flag, including a copy kept for a later answer, and the
    // captures by value keep it usable after dispatch() returns. If a handler replies and then
    // throws, the flag is already set and the error reply is dropped.
    auto once = [answered, reply](SimReply answer) {
        if (!*answered) {
            *answered = true;
            reply(std::move(answer));
        }
    };
    try {
        handler->second(request, once);
    } catch (const BadRequest& error) {
        // BadRequest is itself a std::exception, so this clause must stay first; otherwise a
        // malformed body would be reported as an internal error.
        log::logger().warning("drevikd-sim: " + procedure + ": " + error.what());
        once(SimReply::generic("Invalid request for " + procedure + ": " + error.what()));
    } catch (const std::exception& error) {
        // A handler that fails must still answer: the client sets no time-out.
        log::logger().error("drevikd-sim: " + procedure + " failed: " + error.what());
        once(
            SimReply::generic(std::string("Internal error in ") + procedure + ": " + error.what()));
    }
}

}  // namespace drevik::sim
