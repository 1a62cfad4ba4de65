/*
 * Builds the bodies of the service requests that carry data: the two settings objects are the body
 * themselves, and the single values go under one key.
 */
#include "link/api/ServiceRequests.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

Json PSetSDKConfigRequest::toJson() const {
    return config.toJson();
}

Json PSetConnSettingsRequest::toJson() const {
    return settings.toJson();
}

Json PSetDNSServerRequest::toJson() const {
    Json json = Json::object();
    json["dnsServer"] = dnsServer;
    return json;
}

Json PSetRefreshPeriodRequest::toJson() const {
    Json json = Json::object();
    json["refreshPeriod"] = refreshPeriod;
    return json;
}

Json PGetNodeListRequest::toJson() const {
    Json json = Json::object();
    // The service gets the type as text, not as the enumerator's number.
    json["type"] = std::string(models::toString(type));
    return json;
}

}  // namespace drevik::link
