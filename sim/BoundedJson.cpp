/*
 * Parses JSON with a callback that drops containers nested too deeply and reports them through a
 * flag.
 */
#include "sim/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace drevik::sim {

Json BoundedJson::parse(std::string_view text, bool& tooDeep) {
    tooDeep = false;
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        // The outermost container has depth 0, so depth 64 is still kept and 65 is the first
        // dropped.
        if (depth > kMaxDepth && (event == Json::parse_event_t::object_start ||
                                  event == Json::parse_event_t::array_start)) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    return Json::parse(text.begin(), text.end(), limit, false);
}

}  // namespace drevik::sim
