/*
 * Converts the service's replies between JSON bodies and typed members, in both directions. Each
 * fromJson fills the typed members while body is still whole, then moves body into data_, so the
 * received JSON stays beside the decoded values. Each toJson builds its result from the typed
 * members alone and does not consult data_: a member changed after decoding shows in the output,
 * while data_ keeps what arrived.
 */
#include "link/api/ServiceResponses.h"

#include "link/api/JsonBuild.h"
#include "link/api/LinkHelpers.h"
#include "models/JsonFields.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;
using models::JsonValue;

namespace {
// Drives both loops of PGetAllReleaseVersionResponse, so that fromJson and toJson cover the same
// names. Adding a name means raising the array size too; a fifth initialiser does not compile with
// size 4.
constexpr std::array<const char*, 4> kReleaseLists = {"latest", "current", "future", "eol"};
}  // namespace

PServiceInfoResponse PServiceInfoResponse::fromJson(Json body) {
    // The check runs under this response's name, which ServiceInfo::fromJson below is not given.
    models::requireObject(body, "PServiceInfoResponse");
    PServiceInfoResponse response;
    response.info = ServiceInfo::fromJson(body);
    // A moved-from Json is null, so a decode placed after this line would find no fields.
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PServiceInfoResponse::toJson() const {
    return info.toJson();
}

PGetSDKConfigResponse PGetSDKConfigResponse::fromJson(Json body) {
    PGetSDKConfigResponse response;
    response.config = models::SDKConfig::fromJson(body);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetSDKConfigResponse::toJson() const {
    // No key is wrapped around the result, because fromJson read the configuration from the top
    // level of the body.
    return config.toJson();
}

PGetConnSettingsResponse PGetConnSettingsResponse::fromJson(Json body) {
    models::requireObject(body, "PGetConnSettingsResponse");
    PGetConnSettingsResponse response;
    response.settings = models::DrevikSDKConnSettings::fromJson(body);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetConnSettingsResponse::toJson() const {
    return settings.toJson();
}

PGetLogResponse PGetLogResponse::fromJson(Json body) {
    PGetLogResponse response;
    response.log = ServiceLog::fromJson(body);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetLogResponse::toJson() const {
    return log.toJson();
}

PGetDataSourceResponse PGetDataSourceResponse::fromJson(Json body) {
    PGetDataSourceResponse response;
    // listDynamicToListString turns the JSON array into the vector of strings. The field is asked
    // for as required, unlike the optional release lists further down.
    response.list =
        listDynamicToListString(JsonFields(body, "PGetDataSourceResponse").requiredArray("list"));
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetDataSourceResponse::toJson() const {
    return keyValue("list", list);
}

PGetDNSServerResponse PGetDNSServerResponse::fromJson(Json body) {
    PGetDNSServerResponse response;
    response.dnsServer = JsonFields(body, "PGetDNSServerResponse").requiredString("dnsServer");
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetDNSServerResponse::toJson() const {
    return keyValue("dnsServer", dnsServer);
}

PGetRefreshPeriodResponse PGetRefreshPeriodResponse::fromJson(Json body) {
    PGetRefreshPeriodResponse response;
    // The period is kept as text: {"refreshPeriod": "30"} gives the string "30", and toJson writes
    // that string back without applying a unit or a format.
    response.refreshPeriod =
        JsonFields(body, "PGetRefreshPeriodResponse").requiredString("refreshPeriod");
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetRefreshPeriodResponse::toJson() const {
    return keyValue("refreshPeriod", refreshPeriod);
}

PGetMaxAutoReconnectionResponse PGetMaxAutoReconnectionResponse::fromJson(Json body) {
    PGetMaxAutoReconnectionResponse response;
    response.maxAutoReconnect =
        JsonFields(body, "PGetMaxAutoReconnectionResponse").requiredInt("maxAutoReconnect");
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetMaxAutoReconnectionResponse::toJson() const {
    return keyValue("maxAutoReconnect", maxAutoReconnect);
}

PGetPrivateDNSEnabledResponse PGetPrivateDNSEnabledResponse::fromJson(Json body) {
    PGetPrivateDNSEnabledResponse response;
    // Asked for as required, so that the member's default false does not stand in for a missing
    // flag.
    response.isPrivateDNSEnabled =
        JsonFields(body, "PGetPrivateDNSEnabledResponse").requiredBool("isPrivateDNSEnabled");
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetPrivateDNSEnabledResponse::toJson() const {
    return keyValue("isPrivateDNSEnabled", isPrivateDNSEnabled);
}

// Looks for the lists in one place only, either the "data" object or the body. {"data": {"latest":
// [v]}} and {"latest": [v]} both give one version under "latest" and empty vectors under the other
// three names.
PGetAllReleaseVersionResponse PGetAllReleaseVersionResponse::fromJson(Json body) {
    constexpr const char* record = "PGetAllReleaseVersionResponse";
    const JsonFields outer(body, record);
    const Json* inner = outer.find("data");
    // inner points into body, so body must stay unmoved until the loop is done. A "data" that is
    // present but is, say, a string fails is_object(), and the lists are then looked up in body
    // itself.
    const JsonFields fields(inner && inner->is_object() ? *inner : body, record);
    PGetAllReleaseVersionResponse response;
    for (const char* name : kReleaseLists) {
        const Json* list = fields.optionalArray(name);
        response.versions[name] =
            list ? models::decodeList<models::DrevikVersion>(*list, models::DrevikVersion::fromJson)
                 : std::vector<models::DrevikVersion>{};
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
// Writes the flat form: the lists sit at the top level even if they arrived under "data". fromJson
// can read this form again, because it falls back to the body.
Json PGetAllReleaseVersionResponse::toJson() const {
    Json json = Json::object();
    for (const char* name : kReleaseLists) {
        Json list = Json::array();
        // versions is public, so a name may be missing from it; find copes with that in a const
        // method, where operator[] cannot be used, and the list is written as an empty array. Map
        // keys outside kReleaseLists are not written.
        if (const auto it = versions.find(name); it != versions.end()) {
            for (const auto& version : it->second) {
                list.push_back(version.toJson());
            }
        }
        json[name] = std::move(list);
    }
    return json;
}

PGetLatestVersionResponse PGetLatestVersionResponse::fromJson(Json body) {
    PGetLatestVersionResponse response;
    response.version = models::DrevikVersion::fromJson(body);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetLatestVersionResponse::toJson() const {
    return version.toJson();
}

PGetNodeListResponse PGetNodeListResponse::fromJson(Json body) {
    PGetNodeListResponse response;
    // DrevikNode::fromJson is the element decoder here; toJson takes the reverse path through
    // toJsonList.
    response.list = models::decodeList<models::DrevikNode>(
        JsonFields(body, "PGetNodeListResponse").requiredArray("list"),
        models::DrevikNode::fromJson);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetNodeListResponse::toJson() const {
    return keyValue("list", toJsonList(list));
}

PGetNodeCountryListResponse PGetNodeCountryListResponse::fromJson(Json body) {
    PGetNodeCountryListResponse response;
    response.list = listDynamicToListString(
        JsonFields(body, "PGetNodeCountryListResponse").requiredArray("list"));
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetNodeCountryListResponse::toJson() const {
    // The entries are plain strings, so the vector goes to keyValue as it is, without the
    // toJsonList step the nodes need.
    return keyValue("list", list);
}

}  // namespace drevik::link
