/*
 * Answers requests about the service itself and keeps its settings in the stored state. Setters
 * check the value, store it and report a failure to store; getters read the stored value back. The
 * SDK configuration goes one step further, as storing it also applies it to the service's own
 * logging through applySdkConfig, which reads the stored copy. Build, release and log requests are
 * answered from the other objects in the context.
 */
#include "sim/procedures/ServiceSettingsProcedures.h"

#include <QHostAddress>
#include <QSysInfo>

#include <array>
#include <optional>
#include <string_view>

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"
#include "sim/catalogue/ReleaseCatalogue.h"
#include "sim/log/ServiceLogBuffer.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

namespace {
// Names are compared exactly, so "Info" is accepted and "info" is refused. A name added here also
// needs a case in leastKeptLevel, or it is treated as "Info".
constexpr std::array<std::string_view, 7> kLogLevels = {"Data",    "Trace", "Debug", "Info",
                                                        "Warning", "Error", "None"};
constexpr std::array<std::string_view, 5> kApplicationModes = {
    "invisibleAccess", "invisibleServices", "anonymisationPlatform", "anonymisationServices",
    "brelloc"};

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& names, const std::string& value) {
    for (const std::string_view name : names) {
        if (name == value) {
            return true;
        }
    }
    return false;
}

// A missing value becomes null, so the stored object has the key either way. Both bounds are
// allowed: with 1 to 65535, the value 65535 passes and 65536 throws.
Json optionalInteger(const RequestBody& body, const char* key, std::int64_t low,
                     std::int64_t high) {
    if (!body.has(key)) {
        return nullptr;
    }
    const std::int64_t value = body.integer(key);
    if (value < low || value > high) {
        throw BadRequest(std::string("\"") + key + "\" must be from " + std::to_string(low) +
                         " to " + std::to_string(high));
    }
    return value;
}
// "Off", "Auto", or a whole number of seconds or minutes ("30s", "5m") above zero.
bool isRefreshPeriod(const std::string& period) {
    if (period == "Off" || period == "Auto") {
        return true;
    }
    // The shortest form is one digit and a unit, such as "5m". Eight characters leave room for
    // seven digits, so "9999999s" passes this test and a longer number does not.
    if (period.size() < 2 || period.size() > 8 || (period.back() != 's' && period.back() != 'm')) {
        return false;
    }
    const std::string number = period.substr(0, period.size() - 1);
    // Refusing a leading zero rules out zero itself, as in "0s", and padded numbers such as "05m".
    // The size check above leaves at least one character to look at.
    if (number.front() == '0') {
        return false;
    }
    // Only plain digits pass, so a sign, a blank or a decimal point is refused: "-5s" and "1.5m"
    // both fail here.
    for (const char c : number) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The least level of the lines the service keeps for get_log at each configured log level;
// none with "None".
std::optional<log::LogLevel> leastKeptLevel(const std::string& level) {
    // "Data" has no level of its own in the logger and shares trace. "Info" and names not listed
    // below reach the last line and give info.
    if (level == "Data" || level == "Trace") {
        return log::LogLevel::trace;
    }
    if (level == "Debug") {
        return log::LogLevel::debug;
    }
    if (level == "Warning") {
        return log::LogLevel::warning;
    }
    if (level == "Error") {
        return log::LogLevel::error;
    }
    if (level == "None") {
        return std::nullopt;
    }
    return log::LogLevel::info;
}
}  // namespace

// Works from the stored configuration and takes no argument, so a new one has to be stored before
// this is called. Missing values mean no timestamps and the level "Info".
void ServiceSettingsProcedures::applySdkConfig() {
    const Json& config = context_.state.service("sdkConfig");
    log::setTimestampEnabled(config.value("isEnableDatetimeLog", false));
    context_.log.keepFrom(leastKeptLevel(config.value("logLevel", std::string("Info"))));
}

void ServiceSettingsProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("get_service_info", [this](const Json&) {
        Json info = Json::object();
        const auto error = context_.control.preBootError();
        // The key is present even without an error, and is null then.
        info["preBootError"] = error ? Json(*error) : Json(nullptr);
        info["ciCommitSHA"] = context_.control.buildId();
        return SimReply::success(std::move(info));
    });

    router.addSync("get_sdk_config", [this](const Json&) {
        return SimReply::success(context_.state.service("sdkConfig"));
    });
    router.addSync("do_set_sdk_config",
                   [this](const Json& request) { return setSdkConfig(request); });

    router.addSync("get_connection_settings", [this](const Json&) {
        return SimReply::success(context_.state.service("connectionSettings"));
    });
    router.addSync("do_set_connection_settings", [this](const Json& request) {
        const RequestBody body(request);
        Json settings = Json::object();
        // Both flags are read before anything is stored, and the new object replaces the old one
        // whole, so a request cannot change one flag and leave out the other.
        settings["autoReconnect"] = body.flag("autoReconnect");
        settings["killSwitch"] = body.flag("killSwitch");
        if (!context_.state.setService("connectionSettings", settings)) {
            return stateNotStored();
        }
        return SimReply::nothing();
    });

    router.addSync("get_log", [this](const Json&) {
        Json log = Json::object();
        log["content"] = context_.log.text();
        log["platform"] =
            (QSysInfo::prettyProductName() + " " + QSysInfo::currentCpuArchitecture() +
             ", drevikd-sim " + QString::fromStdString(context_.control.buildId()))
                .toStdString();
        return SimReply::success(std::move(log));
    });
    // Accepted without effect: what the log keeps is decided by the level in the SDK
    // configuration.
    router.addSync("do_enable_log", [](const Json&) { return SimReply::nothing(); });
    router.addSync("do_restart_service", [this](const Json&) {
        context_.control.restartAfterAnswer();
        return SimReply::nothing();
    });
    router.addSync("shutdown", [this](const Json&) {
        context_.control.shutdownAfterAnswer();
        return SimReply::nothing();
    });

    router.addSync("get_dns_server", [this](const Json&) {
        Json answer = Json::object();
        answer["dnsServer"] = context_.state.service("dnsServer");
        return SimReply::success(std::move(answer));
    });
    router.addSync("set_dns_server", [this](const Json& request) { return setDnsServer(request); });
    router.addSync("get_private_dns_enabled", [](const Json&) {
        Json answer = Json::object();
        // A fixed answer that does not depend on the stored DNS server.
        answer["isPrivateDNSEnabled"] = false;
        return SimReply::success(std::move(answer));
    });

    router.addSync("get_node_refresh_period", [this](const Json&) {
        Json answer = Json::object();
        answer["refreshPeriod"] = context_.state.service("refreshPeriod");
        return SimReply::success(std::move(answer));
    });
    router.addSync("set_node_refresh_period", [this](const Json& request) {
        const std::string period = RequestBody(request).text("refreshPeriod");
        // An unknown period is an ordinary error answer, whereas an out-of-range number in the
        // handlers below and in setSdkConfig throws a bad request.
        if (!isRefreshPeriod(period)) {
            return SimReply::generic("Unknown refresh period: " + period);
        }
        if (!context_.state.setService("refreshPeriod", period)) {
            return stateNotStored();
        }
        return SimReply::nothing();
    });

    router.addSync("get_max_auto_reconnection", [this](const Json&) {
        Json answer = Json::object();
        answer["maxAutoReconnect"] = context_.state.service("maxAutoReconnect");
        return SimReply::success(std::move(answer));
    });
    router.addSync("set_max_auto_reconnection", [this](const Json& request) {
        const std::int64_t maximum = RequestBody(request).integer("maxAutoReconnect");
        // Both ends are allowed, so 0 and 100 are stored while -1 and 101 are refused.
        if (maximum < 0 || maximum > 100) {
            throw BadRequest("\"maxAutoReconnect\" must be from 0 to 100");
        }
        if (!context_.state.setService("maxAutoReconnect", maximum)) {
            return stateNotStored();
        }
        return SimReply::nothing();
    });

    router.addSync("get_release_version_info",
                   [this](const Json&) { return SimReply::success(context_.releases.lists()); });
    // Two procedure names share one handler, so their answers come from the same release data.
    for (const char* name : {"get_latest_version", "get_platform_latest_version"}) {
        router.addSync(
            name, [this](const Json&) { return SimReply::success(context_.releases.latest()); });
    }

    router.addSync("save_application_mode", [this](const Json& request) {
        const std::string mode = RequestBody(request).text("applicationMode");
        // The mode is checked before it is stored, so a refused name leaves the earlier mode in
        // place.
        if (!oneOf(kApplicationModes, mode)) {
            throw BadRequest("\"applicationMode\" names no application mode: " + mode);
        }
        if (!context_.state.setService("applicationMode", mode)) {
            return stateNotStored();
        }
        return SimReply::nothing();
    });
    router.addSync("get_application_mode", [this](const Json&) {
        Json answer = Json::object();
        answer["applicationMode"] = context_.state.service("applicationMode");
        return SimReply::success(std::move(answer));
    });
}

// Checks every field while building a new object, and stores it only at the end, so a bad field
// leaves the old configuration whole. Optional numbers that are left out become null; their
// earlier values are not kept.
SimReply ServiceSettingsProcedures::setSdkConfig(const Json& request) {
    const RequestBody body(request);
    const std::string level = body.text("logLevel");
    if (!oneOf(kLogLevels, level)) {
        throw BadRequest("\"logLevel\" names no log level: " + level);
    }
    Json config = Json::object();
    config["logLevel"] = level;
    config["sdkNodePort"] = optionalInteger(body, "sdkNodePort", 1, 65535);
    config["reconnectCount"] = optionalInteger(body, "reconnectCount", 0, 1000);
    config["isEnableDatetimeLog"] = body.flag("isEnableDatetimeLog");
    // Storing comes first because applySdkConfig reads the state. If storing fails, the method
    // returns here and logging goes on with its previous settings.
    if (!context_.state.setService("sdkConfig", config)) {
        return stateNotStored();
    }
    applySdkConfig();
    return SimReply::nothing();
}

// Takes a literal IPv4 or IPv6 address or an empty text. QHostAddress parses the text and looks no
// names up, so a host name is refused like other invalid text, and the stored server stays as it
// was.
SimReply ServiceSettingsProcedures::setDnsServer(const Json& request) {
    const std::string server = RequestBody(request).text("dnsServer");
    // Empty means the system's own resolver.
    if (!server.empty() && QHostAddress(QString::fromStdString(server)).isNull()) {
        return SimReply::generic("Invalid DNS server address: " + server);
    }
    if (!context_.state.setService("dnsServer", server)) {
        return stateNotStored();
    }
    return SimReply::nothing();
}

}  // namespace drevik::sim
