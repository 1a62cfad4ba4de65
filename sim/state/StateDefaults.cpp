/*
 * Builds the JSON document a service starts with before anything is stored: a schema version plus
 * a "service" and a "platform" section. StateStore merges a stored file over it key by key, so
 * each default here also fixes which JSON kind is accepted for its key.
 */
#include "sim/state/StateDefaults.h"

#include "sim/state/StateStore.h"

namespace drevik::sim {

Json StateDefaults::autoRetryPair() {
    Json pair = Json::object();
    pair["autoRetry"] = false;
    pair["killSwitch"] = false;
    return pair;
}

Json StateDefaults::sdkConfig() {
    Json config = Json::object();
    config["logLevel"] = "Info";
    config["sdkNodePort"] = nullptr;
    config["reconnectCount"] = 5;
    config["isEnableDatetimeLog"] = false;
    return config;
}

// A null default such as accessRouteConstraint lets a file supply an object or null, while
// maxAutoReconnect accepts a number. A key added here under "service" is read from stored files
// without further code; a key left out here is dropped on load.
Json StateDefaults::document(const QString& dataDir) {
    Json service = Json::object();
    service["token"] = "";
    service["applicationMode"] = "invisibleAccess";
    service["accessRouteConstraint"] = nullptr;
    service["platformRules"] = Json::object();
    service["serviceConstraints"] = Json::object();
    service["brellocConstraint"] = nullptr;
    Json autoRetry = Json::object();
    autoRetry["platform"] = autoRetryPair();
    autoRetry["services"] = autoRetryPair();
    autoRetry["access"] = autoRetryPair();
    service["autoRetry"] = autoRetry;
    Json connection = Json::object();
    connection["autoReconnect"] = false;
    connection["killSwitch"] = false;
    service["connectionSettings"] = connection;
    service["maxAutoReconnect"] = 5;
    service["refreshPeriod"] = "Auto";
    service["dnsServer"] = "9.9.9.9";
    service["actionLogPath"] = (dataDir + "/action-logs").toStdString();
    service["sdkConfig"] = sdkConfig();
    service["webUsers"] = Json::array();
    service["trafficLogsEnabled"] = true;

    Json platform = Json::object();
    platform["tokens"] = Json::array();

    Json document = Json::object();
    document["schemaVersion"] = StateStore::kSchemaVersion;
    document["service"] = service;
    document["platform"] = platform;
    return document;
}

}  // namespace drevik::sim
