#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/SimReply.h"

namespace drevik::sim {

// Maps procedure names to their handlers. A handler answers through `reply`, at once or later;
// every request is answered exactly once. A handler that throws BadRequest (a body of the wrong
// shape) or any other exception is answered with a generic error.
class ProcedureRouter {
public:
    using Reply = std::function<void(SimReply)>;
    using Handler = std::function<void(const Json& request, Reply reply)>;
    using SyncHandler = std::function<SimReply(const Json& request)>;

    void add(const std::string& procedure, Handler handler);
    void addSync(const std::string& procedure, SyncHandler handler);
    bool knows(const std::string& procedure) const;
    std::vector<std::string> procedures() const;
    // Unknown procedures answer with a generic error naming the procedure.
    void dispatch(const std::string& procedure, const Json& request, Reply reply) const;

private:
    std::map<std::string, Handler> handlers_;
};

// A family of procedures that registers its handlers with the router.
class ProcedureGroup {
public:
    virtual ~ProcedureGroup() = default;
    virtual void registerIn(ProcedureRouter& router) = 0;
};

}  // namespace drevik::sim
