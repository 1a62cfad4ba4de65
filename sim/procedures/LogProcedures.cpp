/*
 * Answers the client's requests about two logs: reading the action log's entries and directory,
 * moving that directory, reading the traffic log over a range, and switching the traffic log on or
 * off. The handlers work on the stores the object holds by reference, and those that capture the
 * object need it to outlive their use by the router. Moving the action log is the one request here
 * that also writes the stored state, so it has an undo step.
 */
#include "sim/procedures/LogProcedures.h"

#include <QDir>

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"
#include "sim/logs/ActionLogStore.h"
#include "sim/logs/TrafficLog.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

void LogProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("get_action_log", [this](const Json&) {
        Json answer = Json::object();
        answer["actionLogs"] = actions_.entries();
        return SimReply::success(std::move(answer));
    });
    router.addSync("get_action_log_file_path", [this](const Json&) {
        Json answer = Json::object();
        answer["actionLogFilePath"] = actions_.directory().toStdString();
        return SimReply::success(std::move(answer));
    });
    router.addSync("set_action_log_file_path",
                   [this](const Json& request) { return setActionLogPath(request); });
    router.addSync("get_traffic_logs", [this](const Json& request) {
        const RequestBody body(request);
        const std::int64_t from = body.integer("timestampStart");
        const std::int64_t to = body.integer("timestampEnd");
        // Equal bounds pass: 5 to 5 reaches the log, while 5 to 4 is refused before the log is
        // read.
        if (to < from) {
            throw BadRequest("\"timestampEnd\" is before \"timestampStart\"");
        }
        Json answer = Json::object();
        answer["trafficLogs"] = traffic_.log(from, to);
        return SimReply::success(std::move(answer));
    });
    router.addSync("enable_traffic_logs", [this](const Json&) {
        traffic_.setEnabled(true);
        return SimReply::nothing();
    });
    router.addSync("disable_traffic_logs", [this](const Json&) {
        traffic_.setEnabled(false);
        return SimReply::nothing();
    });
    router.addSync("set_traffic_logs_folder", [](const Json&) {
        // The traffic log lives in the data directory; there is nothing to move.
        return SimReply::nothing();
    });
}

SimReply LogProcedures::setActionLogPath(const Json& request) {
    const QString path =
        QString::fromStdString(RequestBody(request).text("actionLogFilePath")).trimmed();
    // The text is already trimmed, so a path of blanks counts as empty and is refused before
    // anything moves.
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        return SimReply::sdk(
            SdkCode::os_error,
            "The action-log directory must be an absolute path: " + path.toStdString());
    }
    // Read before the move, because the undo below needs the old directory.
    const QString previous = actions_.directory();
    if (const auto refusal = actions_.moveTo(path)) {
        log::logger().warning("drevikd-sim: " + *refusal);
        return SimReply::sdk(SdkCode::os_permission_error, *refusal);
    }
    // Stores the directory the log reports after moving, not the client's text. If storing fails,
    // the log is sent back to its former directory, to keep matching the stored setting.
    if (!context_.state.setService("actionLogPath", actions_.directory().toStdString())) {
        actions_.moveTo(previous);
        return stateNotStored();
    }
    log::logger().info("drevikd-sim: the action log is now in " +
                       actions_.directory().toStdString());
    return SimReply::nothing();
}

}  // namespace drevik::sim
