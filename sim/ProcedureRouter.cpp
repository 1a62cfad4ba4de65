#include "sim/ProcedureRouter.h"

namespace drevik::sim {

void ProcedureRouter::add(const std::string& procedure, Handler handler) {
    handlers_[procedure] = std::move(handler);
}

void ProcedureRouter::addSync(const std::string& procedure, SyncHandler handler) {
    handlers_[procedure] = [handler = std::move(handler)](const Json& request, Reply reply) {
        reply(handler(request));
    };
}

bool ProcedureRouter::knows(const std::string& procedure) const {
    return handlers_.contains(procedure);
}

void ProcedureRouter::dispatch(const std::string& procedure, const Json& request,
                               Reply reply) const {
    const auto handler = handlers_.find(procedure);
    if (handler == handlers_.end()) {
        reply(SimReply::generic("Procedure not implemented by drevikd-sim: " + procedure));
        return;
    }
    try {
        handler->second(request, std::move(reply));
    } catch (const std::exception& error) {
        // A handler that throws must still answer: the client sets no time-out.
        reply(SimReply::generic(std::string("Internal error in ") + procedure + ": " +
                                error.what()));
    }
}

}  // namespace drevik::sim
