/*
 * Reads the service's configuration from JSON and writes it back under the same four keys; the
 * text form is built from that JSON too. Reading is strict about the log level and the date
 * switch, while either integer may be missing.
 */
#include "models/SDKConfig.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

SDKConfig SDKConfig::fromJson(const Json& json) {
    const JsonFields fields(json, "SDKConfig");
    SDKConfig config;
    const std::string level = fields.requiredString("logLevel");
    const auto parsed = enumFromName<SDKLogLevel>(kSDKLogLevelNames, level);
    if (!parsed) {
        // This call must not return, because parsed is dereferenced right after it without another
        // check.
        fields.fail("logLevel", "names no log level: " + level);
    }
    config.logLevel = *parsed;
    config.sdkNodePort = fields.optionalInt("sdkNodePort");
    config.reconnectCount = fields.optionalInt("reconnectCount");
    config.isEnableDatetimeLog = fields.requiredBool("isEnableDatetimeLog");
    return config;
}

Json SDKConfig::toJson() const {
    Json json = Json::object();
    json["logLevel"] = std::string(models::toString(logLevel));
    json["sdkNodePort"] = sdkNodePort ? Json(*sdkNodePort) : Json();
    json["reconnectCount"] = reconnectCount ? Json(*reconnectCount) : Json();
    json["isEnableDatetimeLog"] = isEnableDatetimeLog;
    return json;
}

std::string SDKConfig::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
