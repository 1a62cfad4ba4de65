/*
 * Parses one line of text and carries it out on the simulated service. execute splits off the
 * first word and either acts at once or hands the remaining text to fail, serviceStatus,
 * serviceName, lose or consumption. Malformed arguments are answered with an error before anything
 * is changed. Each path ends in a ControlResult, which line() turns into the text of the answer.
 */
#include "sim/control/SimControl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <sstream>

#include "runtime/log/Logger.h"
#include "sim/BoundedJson.h"
#include "sim/SimService.h"
#include "sim/control/ControlHelp.h"

namespace drevik::sim {

namespace {
ControlResult ok(std::string message = {}) {
    return {true, std::move(message), {}};
}
ControlResult error(std::string message) {
    return {false, std::move(message), {}};
}

// Splits "word rest of the line" at the first blank.
std::pair<std::string, std::string> firstWord(const std::string& text) {
    // Both parts come back trimmed and either may be empty: " lose-route 3  always" gives
    // "lose-route" and "3  always". Callers apply it again to the second part to peel off the next
    // word.
    const QString trimmed = QString::fromStdString(text).trimmed();
    const qsizetype blank = trimmed.indexOf(' ');
    if (blank < 0) {
        return {trimmed.toStdString(), {}};
    }
    return {trimmed.left(blank).toStdString(), trimmed.mid(blank + 1).trimmed().toStdString()};
}

// Gives nothing for empty text, trailing characters such as "12x", a value outside int, or one
// below the minimum, so callers need a single test for all of these.
std::optional<int> wholeNumber(const std::string& text, int minimum) {
    bool valid = false;
    const int value = QString::fromStdString(text).toInt(&valid);
    if (!valid || value < minimum) {
        return std::nullopt;
    }
    return value;
}
}  // namespace

std::string ControlResult::line() const {
    if (!ok) {
        return preface + "error: " + message;
    }
    return preface + (message.empty() ? "ok" : "ok " + message);
}

// Verbs must match exactly, in lower case. Those without arguments ignore what follows them, so
// "quit now" quits.
ControlResult SimControl::execute(const std::string& command) {
    const auto [verb, rest] = firstWord(command);
    if (verb == "help") {
        // The list travels as the preface, which line() puts before the closing "ok", so this
        // answer spans many lines but still ends like the others.
        return {true, {}, kControlHelp};
    }
    if (verb == "status") {
        return ok(service_.status().dump());
    }
    if (verb == "quit") {
        emit service_.quitRequested(0);
        return ok();
    }
    if (verb == "disconnect") {
        service_.disconnectClient();
        return ok();
    }
    if (verb == "event") {
        bool tooDeep = false;
        const Json body = BoundedJson::parse(rest, tooDeep);
        // tooDeep is a result of its own beside the discarded value, so both are tested before the
        // body is used.
        if (body.is_discarded() || !body.is_object() || tooDeep) {
            return error("event needs a JSON object");
        }
        service_.pushEvent(body);
        return ok();
    }
    if (verb == "build-id") {
        if (rest.empty()) {
            return error("build-id needs an identifier");
        }
        service_.setBuildId(rest);
        return ok();
    }
    if (verb == "pre-boot-error") {
        // An empty argument clears the error just as "off" does.
        service_.setPreBootError(rest == "off" || rest.empty() ? std::nullopt
                                                               : std::optional<std::string>(rest));
        return ok();
    }
    if (verb == "fail") {
        return fail(rest);
    }
    if (verb == "delay") {
        const auto [procedure, ms] = firstWord(rest);
        // With "delay x" the second part is empty and therefore no number, so a missing time gets
        // the usage answer too. Zero is accepted.
        const auto value = wholeNumber(ms, 0);
        if (procedure.empty() || !value) {
            return error("delay <procedure>|* <ms>");
        }
        service_.faults().delay(procedure, *value);
        return ok();
    }
    if (verb == "reverse" || verb == "split" || verb == "duplicate" || verb == "exit-after") {
        // These four need an explicit count; 0 passes, a missing one does not.
        const auto count = wholeNumber(rest, 0);
        if (!count) {
            return error(verb + " <n>");
        }
        if (verb == "reverse") {
            service_.reverseNext(*count);
        } else if (verb == "split") {
            service_.faults().splitNext(*count);
        } else if (verb == "duplicate") {
            service_.faults().duplicateNext(*count);
        } else {
            service_.faults().exitAfter(*count);
        }
        return ok();
    }
    if (verb == "garbage") {
        service_.sendGarbage();
        return ok();
    }
    if (verb == "clear-faults") {
        service_.clearFaults();
        return ok();
    }
    if (verb == "invalidate-token") {
        if (!service_.session().invalidate()) {
            return error("no token is stored");
        }
        return ok();
    }
    if (verb == "lose-route") {
        return lose(rest);
    }
    if (verb == "gateway-start-fails") {
        // Only a missing count means 1. One that is present but malformed, such as "x" or "-1", is
        // refused instead of falling back to the default.
        const auto count = rest.empty() ? std::optional<int>(1) : wholeNumber(rest, 0);
        if (!count) {
            return error("gateway-start-fails [n]");
        }
        service_.gateway().failNextStarts(*count);
        return ok();
    }
    if (verb == "route-delay") {
        const auto ms = wholeNumber(rest, 0);
        if (!ms) {
            return error("route-delay <ms>");
        }
        service_.routes().setRouteDelay(*ms);
        return ok();
    }
    if (verb == "seed-history") {
        const QStringList words = QString::fromStdString(rest).split(' ', Qt::SkipEmptyParts);
        const auto days = words.size() >= 1 ? wholeNumber(words[0].toStdString(), 1) : std::nullopt;
        // A missing second word means 12 runs, while a malformed one leaves runs empty and is
        // refused below: "30" is 30 days of 12 runs, "30 x" is an error.
        const auto runs =
            words.size() >= 2 ? wholeNumber(words[1].toStdString(), 1) : std::optional<int>(12);
        // The tests for empty values come first because the limits dereference them. A third word
        // is refused, not ignored.
        if (!days || !runs || *days > 366 || *runs > 500 || words.size() > 2) {
            return error("seed-history <days> [runs per day]");
        }
        std::string summary;
        // The returned value is the reason for a failure; an empty one means success, and the text
        // for the answer is then in summary.
        if (const auto failure = service_.seedHistory(*days, *runs, summary)) {
            return error(*failure);
        }
        return ok(summary);
    }
    if (verb == "now") {
        if (rest == "off") {
            service_.clock().release();
            return ok();
        }
        // A time without an offset is read as local time, one ending in Z as UTC; pin gets
        // milliseconds since the epoch either way.
        const QDateTime instant = QDateTime::fromString(QString::fromStdString(rest), Qt::ISODate);
        if (!instant.isValid()) {
            return error("now <ISO 8601 time>|off");
        }
        service_.clock().pin(instant.toMSecsSinceEpoch());
        return ok();
    }
    if (verb == "chaos-rate") {
        bool valid = false;
        const double rate = QString::fromStdString(rest).toDouble(&valid);
        if (!valid || rate < 0) {
            return error("chaos-rate <losses per hour>");
        }
        service_.routes().setChaosRate(rate);
        return ok();
    }
    if (verb == "release") {
        if (rest == "current") {
            service_.releases().setStance(ReleaseCatalogue::Stance::current);
        } else if (rest == "newer") {
            service_.releases().setStance(ReleaseCatalogue::Stance::newer);
        } else if (rest == "eol") {
            service_.releases().setStance(ReleaseCatalogue::Stance::endOfLife);
        } else {
            return error("release current|newer|eol");
        }
        return ok();
    }
    if (verb == "consumption") {
        return consumption(rest);
    }
    if (verb == "service-status") {
        return serviceStatus(rest);
    }
    if (verb == "service-name") {
        return serviceName(rest);
    }
    return error("unknown command: " + verb + " (try help)");
}

ControlResult SimControl::fail(const std::string& arguments) {
    const auto [procedure, rest] = firstWord(arguments);
    if (procedure.empty()) {
        return error("fail <procedure> <platform|sdk|generic> <json body> [times]");
    }
    // Must be tested before the error class, or "off" would be rejected as an unknown class.
    if (rest == "off") {
        service_.faults().stopFailing(procedure);
        return ok();
    }
    const auto [errorClass, bodyAndTimes] = firstWord(rest);
    if (errorClass != "platform" && errorClass != "sdk" && errorClass != "generic") {
        return error("the error class must be platform, sdk or generic");
    }
    // The body is the longest prefix that parses as a JSON object; a number may follow.
    std::string bodyText = bodyAndTimes;
    // -1 stands for no limit and is kept when no count follows the body.
    int times = -1;
    const std::size_t blank = bodyAndTimes.find_last_of(' ');
    if (blank != std::string::npos) {
        // The last word is a count only if the text before it parses by itself. {"code": 5} 3
        // gives the body {"code": 5} and 3 times; in {"code": 5} alone the last word is 5} and the
        // text stays whole. A count of 0 is not split off, so {} 0 fails as JSON below.
        if (const auto count = wholeNumber(bodyAndTimes.substr(blank + 1), 1)) {
            bool tooDeep = false;
            const Json candidate = BoundedJson::parse(bodyAndTimes.substr(0, blank), tooDeep);
            if (!candidate.is_discarded()) {
                bodyText = bodyAndTimes.substr(0, blank);
                times = *count;
            }
        }
    }
    // Whichever text was chosen is parsed again here, so the object and depth checks cover both
    // cases and the trial parse above needs neither.
    bool tooDeep = false;
    const Json body = BoundedJson::parse(bodyText, tooDeep);
    if (body.is_discarded() || !body.is_object() || tooDeep) {
        return error("the error body must be a JSON object");
    }
    service_.faults().fail(procedure, SimReply{body, errorClass}, times);
    return ok();
}

ControlResult SimControl::serviceStatus(const std::string& arguments) {
    const auto [target, state] = firstWord(arguments);
    // "reset" is the command only when it stands alone; "reset online" is taken as a service id.
    if (target == "reset" && state.empty()) {
        service_.services().restorePublished();
        return ok();
    }
    if (target.empty() || (state != "online" && state != "offline")) {
        return error("service-status <id> online|offline | service-status reset");
    }
    const bool online = state == "online";
    // Marking the service comes first, so an unknown id is answered before any route is touched.
    if (!service_.services().setActive(target, online)) {
        return error("no service with id " + target);
    }
    if (!online) {
        // An offline service carries no traffic: the routes that reach it go down as a stop
        // does, reported by route events.
        for (const SimRoute* route : service_.routes().routes()) {
            const Json& carried = route->request.service;
            // is_object guards the call to value, which throws on JSON that is no object. Routes
            // in other modes keep running even when they hold this service.
            if (route->request.mode == "tunnel" && carried.is_object() &&
                carried.value("_id", "") == target) {
                service_.routes().stop(route->id);
            }
        }
    }
    return ok();
}

ControlResult SimControl::serviceName(const std::string& arguments) {
    const auto [target, nameText] = firstWord(arguments);
    // A JSON string, so that a name can hold any character, line breaks included.
    bool tooDeep = false;
    const Json name = BoundedJson::parse(nameText, tooDeep);
    // tooDeep is not consulted, since a string has no nesting. An unquoted name such as Wiki is no
    // JSON and is refused.
    if (target.empty() || name.is_discarded() || !name.is_string()) {
        return error("service-name <id> <json string>");
    }
    if (!service_.services().rename(target, name.get<std::string>())) {
        return error("no service with id " + target);
    }
    return ok();
}

ControlResult SimControl::lose(const std::string& arguments) {
    const auto [target, rest] = firstWord(arguments);
    // How many retries are to fail after the loss: 1 when nothing is given, -1 for "always". It is
    // settled before the target is looked at, so a bad count loses no route, not even with "all".
    int failures = 1;
    if (rest == "always") {
        failures = -1;
    } else if (!rest.empty()) {
        const auto count = wholeNumber(rest, 0);
        if (!count) {
            return error("lose-route <id>|all [n|always]");
        }
        failures = *count;
    }
    if (target == "all") {
        int lost = 0;
        for (const SimRoute* route : service_.routes().routes()) {
            // lose returns a reason when it refuses and nothing when it succeeds, so only routes
            // really lost are counted: "ok 2" when two of three went down.
            if (!service_.routes().lose(route->id, failures)) {
                ++lost;
            }
        }
        return ok(std::to_string(lost));
    }
    // An empty target ends here as well, since it is no number.
    const auto id = wholeNumber(target, 0);
    if (!id) {
        return error("lose-route <id>|all [n|always]");
    }
    if (const auto reason = service_.routes().lose(*id, failures)) {
        return error(*reason);
    }
    return ok();
}

ControlResult SimControl::consumption(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string threshold;
    words >> threshold;
    static const std::map<std::string, std::string> kThresholds = {
        {"normal", "NORMAL"},
        {"warning", "WARNING"},
        {"critical", "CRITICAL"},
        {"exceeded", "EXCEEDED"},
        {"severely_exceeded", "SEVERELY_EXCEEDED"},
    };
    // The word is matched in any case, so "Warning" finds "WARNING"; the message further down
    // repeats it as typed.
    const auto wire = kThresholds.find(QString::fromStdString(threshold).toLower().toStdString());
    if (wire == kThresholds.end()) {
        return error(
            "consumption normal|warning|critical|exceeded|severely_exceeded "
            "[monthly%] [daily%] [daily]");
    }
    double monthly = 0;
    double daily = 0;
    std::string scope;
    // The words are positional, and the first that fails to parse stops the rest. "warning 80 20
    // daily" sets isDaily; in "warning 80 daily" the last word is tried as the daily percentage,
    // so that stays 0 and scope stays empty. With no numbers given, both percentages are 0.
    words >> monthly >> daily >> scope;
    Json body = Json::object();
    body["type"] = "UserDataConsumptionStatus";
    body["threshold"] = wire->second;
    body["monthlyPercentUsed"] = monthly;
    body["dailyPercentUsed"] = daily;
    body["message"] = "Data consumption " + threshold;
    body["isDaily"] = scope == "daily";
    service_.pushEvent(body);
    return ok();
}

}  // namespace drevik::sim
