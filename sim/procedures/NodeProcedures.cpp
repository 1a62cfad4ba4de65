/*
 * Answers two queries about the simulated network: the nodes of one pool, each as JSON, and the
 * list of countries. Both ask requireSession before they read the network, and return its refusal
 * as the answer.
 */
#include "sim/procedures/NodeProcedures.h"

#include "sim/RequestBody.h"
#include "sim/network/NodeNetwork.h"

namespace drevik::sim {

void NodeProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("get_nodes_list", [this](const Json& request) {
        const std::string type = RequestBody(request).text("type");
        const auto pool = nodePoolFromWireName(type);
        // The pool name is checked before the session, so an unknown name is a bad request whether
        // or not anyone is signed in.
        if (!pool) {
            throw BadRequest("\"type\" must be pu, master or holonode, not " + type);
        }
        if (auto refused = requireSession(context_)) {
            return *refused;
        }
        Json list = Json::array();
        for (const SimNode* node : context_.network.pool(*pool)) {
            list.push_back(node->toJson());
        }
        Json answer = Json::object();
        answer["list"] = std::move(list);
        return SimReply::success(std::move(answer));
    });
    router.addSync("get_nodes_country", [this](const Json&) {
        if (auto refused = requireSession(context_)) {
            return *refused;
        }
        Json answer = Json::object();
        answer["list"] = context_.network.countries();
        return SimReply::success(std::move(answer));
    });
}

}  // namespace drevik::sim
