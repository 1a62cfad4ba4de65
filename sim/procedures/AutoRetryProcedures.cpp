/*
 * Serves three pairs of get and set requests with two shared methods, driven by a table that maps
 * request names to a key in the stored autoRetry object. set reads the current pair through get,
 * overlays the flags its setting type names, and writes the whole pair back in one state change.
 */
#include "sim/procedures/AutoRetryProcedures.h"

#include "sim/RequestBody.h"
#include "sim/state/StateDefaults.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

namespace {
struct PairProcedures {
    const char* get;
    const char* set;
    const char* pair;
};
constexpr PairProcedures kPairs[] = {
    {"get_auto_retry_params", "set_auto_retry_params", "platform"},
    {"get_ap_service_auto_retry_params", "set_ap_service_auto_retry_params", "services"},
    {"get_inv_access_auto_retry", "set_inv_access_auto_retry", "access"},
};

// A missing or null flag reads as false, while any other value that is not a boolean rejects the
// request.
bool optionalFlag(const Json& object, const char* key) {
    const auto value = object.find(key);
    if (value == object.end() || value->is_null()) {
        return false;
    }
    if (!value->is_boolean()) {
        throw BadRequest(std::string("\"autoRetryParams.") + key + "\" must be true or false");
    }
    return value->get<bool>();
}
}  // namespace

void AutoRetryProcedures::registerIn(ProcedureRouter& router) {
    for (const PairProcedures& entry : kPairs) {
        // Copied out of the row and captured by value; it points to a string literal, so it stays
        // valid after the loop.
        const char* pair = entry.pair;
        router.addSync(entry.get, [this, pair](const Json&) { return get(pair); });
        router.addSync(entry.set, [this, pair](const Json& request) { return set(pair, request); });
    }
}

SimReply AutoRetryProcedures::get(const char* pair) const {
    const Json& all = context_.state.service("autoRetry");
    // Starts from the defaults, which are the answer when nothing usable is stored for the pair.
    Json params = StateDefaults::autoRetryPair();
    if (all.is_object() && all.contains(pair) && (*all.find(pair)).is_object()) {
        const Json& stored = *all.find(pair);
        params["autoRetry"] = stored.value("autoRetry", false);
        params["killSwitch"] = stored.value("killSwitch", false);
    }
    Json answer = Json::object();
    answer["autoRetryParams"] = params;
    return SimReply::success(std::move(answer));
}

SimReply AutoRetryProcedures::set(const char* pair, const Json& request) {
    const RequestBody body(request);
    const std::string type = body.text("settingType");
    const Json& params = body.object("autoRetryParams");
    // Both flags are read before the type is looked at, so a malformed killSwitch is refused even
    // for autoRetryOnly.
    const bool autoRetry = optionalFlag(params, "autoRetry");
    const bool killSwitch = optionalFlag(params, "killSwitch");
    const bool setsRetry = type == "autoRetryOnly" || type == "setBoth";
    const bool setsKill = type == "killSwitchOnly" || type == "setBoth";
    if (!setsRetry && !setsKill) {
        throw BadRequest("\"settingType\" names no setting type: " + type);
    }
    // Only the named flags are replaced. With autoRetry true and killSwitch false stored,
    // killSwitchOnly with killSwitch true gives true for both, whatever autoRetry the request
    // holds.
    Json current = get(pair).data["autoRetryParams"];
    if (setsRetry) {
        current["autoRetry"] = autoRetry;
    }
    if (setsKill) {
        current["killSwitch"] = killSwitch;
    }
    const bool stored = context_.state.change([&](Json& document) {
        Json& all = document["service"]["autoRetry"];
        // Indexing a number or a text by key would throw, so a value of the wrong type is replaced
        // first.
        if (!all.is_object()) {
            all = Json::object();
        }
        all[pair] = current;
    });
    return stored ? SimReply::nothing() : stateNotStored();
}

}  // namespace drevik::sim
