/*
 * Writes the start request's body; the count is sent as given, not taken from the list's length.
 */
#include "link/api/BrellocRequests.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

models::Json PStartBrellocWithDataSourcesRequest::toJson() const {
    models::Json json = models::Json::object();
    json["dataSourceCount"] = count;
    json["datasources"] = dataSources;
    return json;
}

}  // namespace drevik::link
