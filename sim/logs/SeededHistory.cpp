/*
 * Makes up a past of route actions and traffic runs from one random generator. The draws are taken
 * in a fixed order, so a draw added, removed or moved changes what is generated after it. Each
 * route starts with a refresh period and a constraint, and edits replace them as the days go by,
 * so a snapshot shows the settings in force when its entry is made. A run that connects leaves
 * both actions and a TrafficRun; a failed start leaves actions only.
 */
#include "sim/logs/SeededHistory.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace drevik::sim {

namespace {

constexpr qint64 kMinute = 60'000;
constexpr qint64 kDay = 24 * 60 * kMinute;

struct SeedRoute {
    int id;
    const char* name;
    const char* dataSource;
    const char* filter;
    bool services;
};

constexpr std::array<SeedRoute, 6> kRoutes = {{
    {1, "Office VPN", "eth0", "10.0.0.0/8", false},
    {2, "Research", "wlan0", "", false},
    {3, "Finance reports", "eth1", "192.168.10.0/24", false},
    {4, "Invisible access", "", "", false},
    {5, "intranet.drevik.example", "", "", true},
    {6, "wiki.drevik.example", "", "", true},
}};
constexpr std::array<const char*, 4> kUsers = {"ann.keller@drevik.example", "demo@drevik.example",
                                               "marc", ""};
constexpr std::array<const char*, 6> kCountries = {"DE", "CH", "FR", "SE", "NL", "IS"};
constexpr std::array<const char*, 4> kErrors = {
    "No node available for the constraint of PU2",
    "The platform refused the route: token expired",
    "Timed out while connecting to the master node",
    "Node 198.51.100.23 did not answer",
};
constexpr std::array<const char*, 4> kRefresh = {"Off", "10s", "30s", "1m"};

std::string isoTime(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// Each position gets a country in about one case of three and is otherwise all null. A country
// costs a second draw, so the number of draws varies from call to call.
Json positions(std::mt19937_64& random) {
    Json constraint = Json::object();
    // Every position, also the PR that services routes do not use: the record requires all five.
    for (const char* position : {"pu1", "pu2", "ps1", "ps2", "pr"}) {
        Json node = Json::object();
        node["country"] = nullptr;
        node["ip"] = nullptr;
        node["continent"] = nullptr;
        if (random() % 3 == 0) {
            node["country"] = kCountries[random() % kCountries.size()];
        }
        constraint[position] = node;
    }
    constraint["start_on_boot"] = random() % 4 == 0;
    return constraint;
}

}  // namespace

SeededHistory SeededHistory::make(int days, int runsPerDay, qint64 nowMs, std::uint64_t seed) {
    SeededHistory history;
    // Remainders of this generator's raw output are the same with every standard library; the
    // standard distributions do not promise that.
    std::mt19937_64 random(seed);
    std::array<std::string, kRoutes.size()> refresh;
    std::array<Json, kRoutes.size()> constraints;
    for (std::size_t i = 0; i < kRoutes.size(); ++i) {
        refresh[i] = kRefresh[i % kRefresh.size()];
        constraints[i] = positions(random);
    }
    // Reads refresh and constraints when called, so an edit must be applied before its entry is
    // written for the entry to show the new settings.
    auto snapshot = [&](std::size_t route) {
        const SeedRoute& seedRoute = kRoutes[route];
        Json json = Json::object();
        json["id"] = seedRoute.id;
        json["name"] = seedRoute.name;
        json["data_source"] = seedRoute.dataSource;
        json["data_source_filter"] = seedRoute.filter;
        json["route_constraint"] = constraints[route];
        json["refresh_period"] = refresh[route];
        json["start_on_boot"] = constraints[route]["start_on_boot"];
        return json;
    };
    auto action = [&](qint64 at, const char* what, const char* level, const char* status,
                      std::size_t route, const char* user, Json extra = Json::object()) {
        Json entry = Json::object();
        entry["timestamp"] = isoTime(at);
        entry["level"] = level;
        entry["action"] = what;
        entry["route"] = snapshot(route);
        entry["user"] = user;
        entry["status"] = status;
        for (auto item = extra.begin(); item != extra.end(); ++item) {
            entry[item.key()] = item.value();
        }
        entry["connection_mode"] = kRoutes[route].services ? "services" : "access";
        history.actions.push_back(std::move(entry));
    };

    const qint64 first = nowMs - static_cast<qint64>(days) * kDay;
    // The creations fill minutes 0 to 5 of the history. Runs begin at minute 10 at the earliest
    // and an edit comes two minutes before its run, so no route is used or edited before it
    // exists.
    for (std::size_t route = 0; route < kRoutes.size(); ++route) {
        action(first + static_cast<qint64>(route) * kMinute, "ROUTE_CREATED", "INFO", "SUCCESS",
               route, kUsers[route % kUsers.size()]);
    }
    int runNumber = 0;
    for (int day = 0; day < days; ++day) {
        const qint64 dayStart = first + static_cast<qint64>(day) * kDay + 10 * kMinute;
        // Twenty minutes of the day are held back: with 10 runs a day the starts are 142 minutes
        // apart, each then shifted by 0 to 9 minutes. The lower bound of 1 avoids a division by
        // zero.
        const qint64 spacing = (kDay - 20 * kMinute) / std::max(1, runsPerDay);
        for (int n = 0; n < runsPerDay; ++n) {
            const std::size_t route = random() % kRoutes.size();
            const char* user = kUsers[random() % kUsers.size()];
            const qint64 start =
                dayStart + n * spacing + static_cast<qint64>(random() % 10) * kMinute;
            // Leaves room for a whole run: a start more than four minutes back makes the length
            // below more than three minutes, while the end stays a minute or more before nowMs.
            if (start + 4 * kMinute >= nowMs) {
                break;
            }
            // The new period lies 1 to 3 places further round the list of four, so it cannot land
            // on the old one: "30s" at index 2 moved by 3 gives index 1, "10s".
            if (random() % 12 == 0) {
                // Now and then the user edits the route first.
                const std::string before = refresh[route];
                // An edit changes something: another period than the one in force.
                refresh[route] = kRefresh[(std::find(kRefresh.begin(), kRefresh.end(), before) -
                                           kRefresh.begin() + 1 + random() % 3) %
                                          kRefresh.size()];
                Json changes = Json::object();
                changes["refresh_period"] = {{"old", before}, {"new", refresh[route]}};
                Json extra = Json::object();
                extra["changes"] = changes;
                extra["impacted_features"] = Json::array({"routing"});
                if (random() % 2 == 0) {
                    const Json old = constraints[route];
                    // Two draws can give the same constraint, so this repeats until the edit has
                    // changed something.
                    while (constraints[route] == old) {
                        constraints[route] = positions(random);
                    }
                    extra["changes"]["route_constraint"] = {{"old", old},
                                                            {"new", constraints[route]}};
                    extra["impacted_features"].push_back("nodes");
                }
                action(start - 2 * kMinute, "ROUTE_EDITED", "INFO", "SUCCESS", route, user, extra);
            }
            action(start, "ROUTE_STARTED", "INFO", "SUCCESS", route, user);
            if (random() % 10 == 0) {
                Json extra = Json::object();
                extra["error"] = kErrors[random() % kErrors.size()];
                action(start + kMinute / 2, "ROUTE_FAILED", "ERROR", "FAILED", route, user, extra);
                // A failed start gets no connection, stop or traffic, and does not use up a run
                // number.
                continue;
            }
            action(start + kMinute / 4, "ROUTE_CONNECTED", "INFO", "SUCCESS", route, user);
            // Runs of 15 minutes to three hours.
            const qint64 length = std::min((15 + static_cast<qint64>(random() % 166)) * kMinute,
                                           nowMs - kMinute - start);
            if (random() % 8 == 0) {
                // As the length is above three minutes, the halfway point falls after the
                // connection at 15 seconds, and the renewed connection ten seconds later still
                // precedes the stop.
                action(start + length / 2, "ROUTE_RECONNECTING", "WARNING", "PARTIAL", route, user);
                action(start + length / 2 + kMinute / 6, "ROUTE_CONNECTED", "INFO", "SUCCESS",
                       route, user);
            }
            action(start + length, "ROUTE_STOPPED", "INFO", "SUCCESS", route, user);
            TrafficRun run;
            // The seed and a counter over the whole history make the identifier, for example
            // "seed-2026-0" for the first run with the default seed.
            run.runId = kRunPrefix + std::to_string(seed) + "-" + std::to_string(runNumber++);
            run.routeId = kRoutes[route].id;
            run.holonode = "203.0.113." + std::to_string(10 + random() % 200);
            run.startMs = start;
            run.endMs = start + length;
            run.rateKBps = 40 + static_cast<double>(random() % 400);
            history.runs.push_back(std::move(run));
        }
    }
    return history;
}

}  // namespace drevik::sim
