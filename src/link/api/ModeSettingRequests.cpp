/*
 * Builds the bodies of the requests that save the application mode and the automatic-retry
 * settings, with enum values written as text.
 */
#include "link/api/ModeSettingRequests.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

Json PSaveApplicationModeRequest::toJson() const {
    Json json = Json::object();
    json["applicationMode"] = std::string(models::toString(mode));
    return json;
}

Json PSetAutoRetryParamsRequestBase::toJson() const {
    Json json = Json::object();
    json["settingType"] = std::string(models::toString(settingType));
    // The restriction shapes just what is sent; params itself keeps both flags.
    json["autoRetryParams"] = params.restrictedTo(settingType).toJson();
    return json;
}

}  // namespace drevik::link
