/*
 * Checks the JSON form of the action log and the traffic log. ActionLog is lenient in places: an
 * unknown level or status falls back, but an unknown action or connection mode is an error.
 * TrafficLog is strict, and one value of the wrong type fails the whole log. Both start from a
 * small valid body, which each test changes or decodes as it is, and both are checked by a round
 * trip.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/ActionLog.h"
#include "models/JsonDecodeError.h"
#include "models/TrafficLog.h"

using namespace drevik::models;

namespace {

// Leaves out the connection mode and the optional parts, so a test adds just what it is about.
Json actionEntry() {
    return Json::parse(R"({"timestamp":"2026-03-01T10:00:00Z","level":"INFO",
        "action":"ROUTE_EDITED","route":{"id":3,"name":"office"},"user":"ann@x.io",
        "status":"SUCCESS"})");
}

TEST(ActionLog, LevelsAndStatusesFallBack) {
    // Level and status are matched without regard to case. The last row has unknown words, for
    // which the level becomes info and the status success, so such an entry is still readable.
    const struct {
        const char* level;
        LogLevel expectedLevel;
        const char* status;
        LogStatus expectedStatus;
    } cases[] = {
        {"warning", LogLevel::warning, "failed", LogStatus::failed},
        {"ERROR", LogLevel::error, "Partial", LogStatus::partial},
        {"debug", LogLevel::info, "done", LogStatus::success},
    };
    for (const auto& row : cases) {
        Json json = actionEntry();
        json["level"] = row.level;
        json["status"] = row.status;
        const auto entry = ActionLog::fromJson(json);
        EXPECT_EQ(entry.level, row.expectedLevel) << row.level;
        EXPECT_EQ(entry.status, row.expectedStatus) << row.status;
    }
}

TEST(ActionLog, UnknownActionOrConnectionModeFails) {
    Json json = actionEntry();
    // Case matters here: the same action in capitals is accepted by the other tests.
    json["action"] = "route_edited";
    try {
        ActionLog::fromJson(json);
        FAIL();
    } catch (const JsonDecodeError& error) {
        EXPECT_STREQ(error.what(), "Unknown action: route_edited");
        EXPECT_EQ(error.key(), "action");
    }
    // Starts again from a valid entry, because the bad action would throw first and hide what the
    // connection mode does.
    json = actionEntry();
    // Only the case differs from the accepted "access", so this field is not matched leniently
    // like level and status.
    json["connection_mode"] = "ACCESS";
    EXPECT_THROW(ActionLog::fromJson(json), JsonDecodeError);
    json["connection_mode"] = "services";
    EXPECT_EQ(ActionLog::fromJson(json).connectionMode, ConnectionMode::services);
}

TEST(ActionLog, MinimalEntryWritesNoOptionalParts) {
    const auto entry = ActionLog::fromJson(actionEntry());
    // A missing connection mode is read as access and then written out, unlike the optional parts,
    // which stay out of the output.
    EXPECT_EQ(entry.connectionMode, ConnectionMode::access);
    EXPECT_EQ(entry.action, LogAction::routeEdited);
    // The route id is a number in the body and text in the record.
    EXPECT_EQ(entry.route.id, "3");
    const Json written = entry.toJson();
    for (const char* key : {"details", "changes", "impacted_features", "error"}) {
        EXPECT_FALSE(written.contains(key)) << key;
    }
    EXPECT_EQ(written["connection_mode"], "access");
    EXPECT_EQ(ActionLog::fromJson(written), entry);
}

TEST(ActionLog, ChangesAndOptionalPartsRoundTripInOrder) {
    Json json = actionEntry();
    json["details"] = Json::parse(R"({"reason":"user"})");
    json["changes"] =
        Json::parse(R"({"refresh_period":{"old":"Off","new":"10s"},"start_on_boot":{"new":true}})");
    json["impacted_features"] = Json::parse(R"(["routes"])");
    json["error"] = "none";
    json["connection_mode"] = "services";
    const auto entry = ActionLog::fromJson(json);
    ASSERT_EQ(entry.changes->size(), 2u);
    // The changes are a list of pairs, not a sorted map, so they stay in the order of the body.
    EXPECT_EQ(entry.changes->at(0).first, "refresh_period");
    EXPECT_EQ(entry.changes->at(0).second.toString(), "Off \u2192 10s");
    // The body gives no old value for this change. It is shown as null here, and written as an
    // explicit null below.
    EXPECT_EQ(entry.changes->at(1).second.toString(), "null \u2192 true");

    const Json written = entry.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"timestamp", "level", "action", "route", "user",
                                              "status", "details", "changes", "impacted_features",
                                              "error", "connection_mode"}));
    EXPECT_EQ(written["changes"]["start_on_boot"].dump(), R"({"old":null,"new":true})");
    EXPECT_EQ(ActionLog::fromJson(written), entry);
}

// Here visited comes before consumption, which is not the order in which an entry is written, so
// the output test cannot pass by merely echoing the input.
Json trafficLog() {
    return Json::parse(R"({"timestamp_start":1000,"timestamp_end":2000,"route_entries":[
        {"route_uuid":"u-1","route_id":3,"holonode":"5.5.5.5",
         "visited":[{"service":"wiki","count":2}],
         "consumption":{"down_bytes":1024.0,"up_bytes":12.5},
         "timestamp_start":1100,"timestamp_end":1900}]})");
}

TEST(TrafficLog, ReadsAndWritesInKeyOrder) {
    const auto log = TrafficLog::fromJson(trafficLog());
    ASSERT_EQ(log.routeEntries.size(), 1u);
    EXPECT_DOUBLE_EQ(log.routeEntries[0].consumption.downBytes, 1024.0);
    // visited moves to the end. The bytes keep their ".0", which matters because an integer is
    // refused there on reading, so 1024 without it could not be read back.
    EXPECT_EQ(
        log.routeEntries[0].toJson().dump(),
        R"({"route_uuid":"u-1","route_id":3,"holonode":"5.5.5.5",)"
        R"("consumption":{"down_bytes":1024.0,"up_bytes":12.5},)"
        R"("timestamp_start":1100,"timestamp_end":1900,"visited":[{"service":"wiki","count":2}]})");
    EXPECT_EQ(TrafficLog::fromJson(log.toJson()), log);
    // A log without entries is valid.
    EXPECT_TRUE(TrafficLog::fromJson(
                    Json::parse(R"({"timestamp_start":1,"timestamp_end":2,"route_entries":[]})"))
                    .routeEntries.empty());
}

TEST(TrafficLog, WrongTypesFailTheWholeLog) {
    // Each row puts one value of the wrong JSON type in place of a good one: an integer for a
    // float, a quoted number, a fraction for an integer, null for a required value and a number
    // for text. None of them may be converted quietly.
    const char* pointers[][2] = {
        {"/route_entries/0/consumption/down_bytes", "1024"},
        {"/route_entries/0/timestamp_start", "\"1100\""},
        {"/timestamp_end", "2000.5"},
        {"/route_entries/0/visited/0/count", "null"},
        {"/route_entries/0/route_uuid", "7"},
    };
    for (const auto& [pointer, value] : pointers) {
        // A fresh body for each row keeps the errors apart, so each exception comes from the one
        // field that was replaced.
        Json json = trafficLog();
        json[Json::json_pointer(pointer)] = Json::parse(value);
        EXPECT_THROW(TrafficLog::fromJson(json), JsonDecodeError) << pointer << " = " << value;
    }
}

}  // namespace
