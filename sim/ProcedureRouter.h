#pragma once

#include <functional>
#include <map>
#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

// Maps procedure names to their handlers. A handler answers through `reply`, at once or later;
// every request is answered exactly once.
class ProcedureRouter {
public:
    using Reply = std::function<void(SimReply)>;
    using Handler = std::function<void(const Json& request, Reply reply)>;
    using SyncHandler = std::function<SimReply(const Json& request)>;

    void add(const std::string& procedure, Handler handler);
    void addSync(const std::string& procedure, SyncHandler handler);
    bool knows(const std::string& procedure) const;
    // Unknown procedures answer with a generic error naming the procedure.
    void dispatch(const std::string& procedure, const Json& request, Reply reply) const;

private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace drevik::sim
