/*
 * Converts destination rules from text lines to objects and back, keeping no state between
 * requests. DestinationFilter translates the single rule; the handlers check the shape of the
 * request, keep the rules in order and stop at the first one that fails, so a partial list is not
 * answered.
 */
#include "sim/procedures/DestinationFilterProcedures.h"

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"
#include "sim/filters/DestinationFilter.h"

namespace drevik::sim {

void DestinationFilterProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("get_parse_dest_filter", [](const Json& request) {
        const RequestBody body(request);
        const Json& lines = body.list("destination_filters");
        // The size serves only to tell an empty text from a filled one; the loop's end comes from
        // the list itself. Without a size, the list's length stands in for it.
        const std::int64_t size = body.has("destination_filters_size")
                                      ? body.integer("destination_filters_size")
                                      : static_cast<std::int64_t>(lines.size());
        Json list = Json::array();
        // An empty text comes as size 0 with one empty line; blank lines are no rules.
        for (std::size_t i = 0; i < lines.size() && size > 0; ++i) {
            if (!lines[i].is_string()) {
                throw BadRequest("\"destination_filters\" must hold text lines");
            }
            const std::string line = lines[i].get<std::string>();
            if (line.find_first_not_of(" \t\r") == std::string::npos) {
                continue;
            }
            try {
                list.push_back(DestinationFilter::parse(line));
            } catch (const FilterSyntaxError& error) {
                log::logger().info("drevikd-sim: a destination rule does not parse: " +
                                   std::string(error.what()));
                return SimReply::sdk(
                    SdkCode::internal_error,
                    "Line " + std::to_string(i + 1) + " \"" + line + "\": " + error.what());
            }
        }
        Json answer = Json::object();
        answer["list"] = std::move(list);
        return SimReply::success(std::move(answer));
    });
    router.addSync("do_serialise_dest_filter", [](const Json& request) {
        const Json& rules = RequestBody(request).list("protocols");
        Json list = Json::array();
        for (std::size_t i = 0; i < rules.size(); ++i) {
            try {
                list.push_back(DestinationFilter::serialise(rules[i]));
            } catch (const FilterSyntaxError& error) {
                // Here a failing rule makes the request itself malformed, so it is thrown as
                // BadRequest instead of answered as an SDK error.
                throw BadRequest("rule " + std::to_string(i + 1) + ": " + error.what());
            }
        }
        Json answer = Json::object();
        answer["list"] = std::move(list);
        return SimReply::success(std::move(answer));
    });
}

}  // namespace drevik::sim
