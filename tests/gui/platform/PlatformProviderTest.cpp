// The platform controller against drevikd-sim: rule keys, the draft and its destination rules,
// routes per rule and several at once, the ticking rules, and the rule files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <map>

#include "PlatformFixture.h"
#include "link/RPCClient.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/GlobalProvider.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::MultirouteSelectionStatus;
using models::NodeRole;
using models::UserRouteStatus;
using providers::AnonymisationPlatformProvider;
using providers::RuleSaveOutcome;

namespace {

// The helpers run a controller task to its end before they return, so a test can check the outcome
// on the next line. Many checks then read the same facts from platform() and, through rpc(), from
// the service.
class PlatformProviderTest : public test::PlatformSuite {
protected:
    // Toggles the rule: an inactive one is started and a running one stopped, so the second
    // connect(1) in a test is a stop. An empty result means no alert was raised, not that the
    // route is active yet; tests follow it with waitForStatus.
    QString connect(int key) {
        const auto outcome = test::await(platform().connectOrDisconnect(key));
        return outcome.alert.value_or(QString());
    }
    // Whatever a test put into the draft before, such as a data source or a node constraint, is
    // saved with the rule.
    RuleSaveOutcome createRule(const QString& name, const QString& destinations) {
        platform().setRuleName(name);
        platform().setDestinationText(destinations);
        return test::await(platform().createNewRoute());
    }
    // A copy of the keys, so a caller can delete rules while looping over the result.
    std::vector<int> keys() {
        std::vector<int> result;
        for (const auto& [key, rule] : platform().platformRoutes()) {
            result.push_back(key);
        }
        return result;
    }
};

TEST(PlatformRuleKeys, ANewRuleTakesOneAboveTheLargestKey) {
    struct Case {
        std::vector<int> keys;
        int expected;
    };
    // Gaps are not filled: 1, 2, 5 gives 6 and not 3. Insertion order does not count, since 5, 2,
    // 1 also gives 6, and an empty table starts at 1.
    const Case cases[] = {{{}, 1}, {{1, 2, 5}, 6}, {{1, 2}, 3}, {{5, 2, 1}, 6}, {{7}, 8}};
    for (const Case& c : cases) {
        AnonymisationPlatformProvider::Rules rules;
        for (int key : c.keys) {
            rules.insertOrAssign(key, {});
        }
        EXPECT_EQ(AnonymisationPlatformProvider::nextFreeKey(rules), c.expected);
    }
}

TEST_F(PlatformProviderTest, LoadsTheDataSourcesInDisplayOrderAndTheSwitches) {
    test::await(rpc().setAutoRetryParams({true, true}, models::AutoRetrySettingType::setBoth));
    test::await(platform().fetchData());
    EXPECT_EQ(platform().dataSourcePool(),
              (std::vector<std::string>{"local_traffic_capture", "eth0 (Ethernet)", "wlan0 (WiFi)",
                                        "docker0 (Virtual)"}));
    EXPECT_TRUE(platform().autoRetry());
    EXPECT_TRUE(platform().killSwitch());
}

TEST_F(PlatformProviderTest, ADraftBecomesAStoredRuleUnderTheNextKeyAndReadsBack) {
    // Key 4 alone is taken, so the draft has to land on 5 (4 + 1); filling the first gap would
    // give 1 and fail the lookup below.
    storeRule(4, "Existing");
    platform().setDataSourceConstraint("eth0 (Ethernet)");
    platform().setSourceFilter("10.0.0.0/8");
    platform().setRefreshPeriod("5m");
    platform().setStartOnBoot(true);
    models::DrevikNodeConstraint germany;
    germany.country = "Germany";
    platform().setTempNodeConstraint(NodeRole::holo, germany);
    const auto outcome = createRule("Office", "tcp;any;!80\nudp;192.0.2.1-192.0.2.9;53");
    ASSERT_EQ(outcome.kind, RuleSaveOutcome::Kind::saved) << outcome.text.toStdString();

    const auto stored = test::await(rpc().getPlatformRoute());
    const auto* rule = stored.find(5);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->id, 5);
    EXPECT_EQ(rule->filterName, "Office");
    // Saving turns the label picked from the list, eth0 (Ethernet), into the service's name for
    // the source. showRouteDetails turns it back, as the draft check further down expects.
    EXPECT_EQ(rule->dataSource, "network_interface_eth0");
    EXPECT_EQ(rule->dataSourceFilter, "10.0.0.0/8");
    EXPECT_EQ(rule->refreshPeriod, "5m");
    EXPECT_TRUE(rule->startOnBoot);
    EXPECT_EQ(rule->drevikRouteConstraint->pr.country, "Germany");
    EXPECT_EQ(rule->destinationFilters.size(), 2u);
    // The draft is empty for the next rule.
    EXPECT_TRUE(platform().draft().ruleName.isEmpty());
    EXPECT_TRUE(platform().draft().destinationText.isEmpty());
    EXPECT_EQ(platform().draft().refreshPeriod, "Off");

    EXPECT_EQ(test::await(platform().displayDestinationFilter(5)),
              "Protocol: tcp; Address: any; Port: !80\n"
              "Protocol: udp; Address: 192.0.2.1-192.0.2.9; Port: 53");
    // Editing fills the draft back from the stored rule.
    test::await(platform().showRouteDetails(5));
    EXPECT_EQ(platform().draft().ruleName, "Office");
    // The text is rebuilt from the stored filters and must equal what was typed, so that opening a
    // rule for editing does not alter it.
    EXPECT_EQ(platform().draft().destinationText, "tcp;any;!80\nudp;192.0.2.1-192.0.2.9;53");
    EXPECT_EQ(platform().draft().dataSource, "eth0 (Ethernet)");
    EXPECT_EQ(platform().draft().routeConstraint.pr.country, "Germany");
}

TEST_F(PlatformProviderTest, ARefusedDestinationNamesItsLineAndKeepsTheDraft) {
    // Port 99999 is above the largest port number, 65535. The good first line shows that lines are
    // counted from 1 and that one bad line refuses the whole rule.
    const auto outcome = createRule("Bad", "tcp;any;80\nudp;any;99999");
    EXPECT_EQ(outcome.kind, RuleSaveOutcome::Kind::destinationRefused);
    EXPECT_TRUE(outcome.text.contains("Line 2")) << outcome.text.toStdString();
    EXPECT_TRUE(platform().platformRoutes().empty());
    EXPECT_EQ(platform().draft().ruleName, "Bad");
    EXPECT_EQ(platform().draft().destinationText, "tcp;any;80\nudp;any;99999");

    struct Case {
        QString text;
        bool accepted;
        const char* line;
    };
    const Case cases[] = {
        {"", true, ""},  // no rules at all is a rule set
        {"tcp;any;!80", true, ""},
        {"tcp;any;!80\nudp;192.0.2.1-192.0.2.9;53", true, ""},
        {"tcp;any", false, "Line 1"},
        {"tcp;any;80\ntcp;any;80\nbogus;any;80", false, "Line 3"},
    };
    for (const Case& c : cases) {
        const auto check = test::await(platform().checkDestinationText(c.text));
        EXPECT_EQ(check.accepted, c.accepted) << c.text.toStdString();
        EXPECT_TRUE(check.reason.contains(c.line)) << check.reason.toStdString();
    }
}

TEST_F(PlatformProviderTest, ARuleConnectsWaitsForItsFirstEventAndDisconnects) {
    storeRule(1, "One");
    EXPECT_EQ(connect(1), QString());
    const auto id = platform().routeIdOf(1);
    ASSERT_TRUE(id);
    ASSERT_TRUE(waitForStatus(1, UserRouteStatus::ROUTE_ACTIVE));
    // Well before the suite's waiting time-out.
    EXPECT_TRUE(test::waitUntil([&] { return !platform().isRuleWaiting(1); }, 1s));
    EXPECT_TRUE(platform().isAnyRoutesActive());
    EXPECT_TRUE(platform().connectedNodeIP(NodeRole::pu1, 1));
    EXPECT_EQ(shell().context().global().applicationMode(),
              models::ApplicationMode::anonymisationPlatform);
    // The service keeps the rule's route, so another client finds it.
    EXPECT_EQ(test::await(rpc().getPlatformRoute()).find(1)->route->id, *id);

    EXPECT_EQ(connect(1), QString());
    // The rule reads inactive as soon as the stop has been awaited, so there is no wait here. Its
    // route is dropped on both sides, in the table and at the service.
    EXPECT_EQ(platform().routeStatusOf(1), UserRouteStatus::ROUTE_INACTIVE);
    EXPECT_FALSE(platform().routeIdOf(1));
    EXPECT_FALSE(test::await(rpc().getPlatformRoute()).find(1)->route);
}

// Both halves change the table while a start is suspended in a delayed service call. The start may
// not rely on the entry it read before the delay: either the rule is still there under its key, or
// the start is given up.
TEST_F(PlatformProviderTest, TheTableChangingUnderAStartInFlightStartsTheRuleOrNothing) {
    storeRule(1, "One");
    // The start is held at its connection settings, after it found its rule.
    ASSERT_TRUE(sim().control().ok("delay do_set_connection_settings 400"));
    auto& global = shell().context().global();
    // Returns a start that is still running. The switch of the application mode is the sign that
    // it has got under way and can be overtaken by a table change.
    const auto startHeld = [&] {
        // Reset first, because the mode left over from an earlier start would satisfy the wait
        // below at once.
        global.setApplicationMode(models::ApplicationMode::invisibleAccess);
        auto start = platform().connectOrDisconnect(1);
        // EXPECT and not ASSERT: the lambda returns the task, and ASSERT needs a function
        // returning void.
        EXPECT_TRUE(test::waitUntil(
            [&] {
                return global.applicationMode() == models::ApplicationMode::anonymisationPlatform;
            },
            5s));
        return start;
    };

    // A reload replaces the table the start read its rule from.
    auto reloaded = startHeld();
    storeRule(2, "Two");
    EXPECT_EQ(test::await(std::move(reloaded)).alert, std::nullopt);
    ASSERT_TRUE(waitForStatus(1, UserRouteStatus::ROUTE_ACTIVE));
    // Stops the rule, since the next startHeld would otherwise find it running and stop it instead
    // of starting it.
    EXPECT_EQ(connect(1), QString());

    // A rule deleted meanwhile starts nothing.
    auto deleted = startHeld();
    test::await(rpc().setPlatformRoute(link::DeletePlatformRouteRequest(1)));
    reloadRules();
    EXPECT_EQ(test::await(std::move(deleted)).alert, "Unknown error, please try again.");
    EXPECT_FALSE(platform().routeIdOf(1));
    EXPECT_FALSE(platform().isRuleWaiting(1));
    // The service is asked as well, because a route started for the deleted rule would have no row
    // to show it. Routes in other states are accepted, such as one stopped earlier.
    const auto routes = test::await(rpc().getAllRoutes());
    EXPECT_TRUE(std::none_of(routes.begin(), routes.end(), [](const auto& route) {
        return route.status == UserRouteStatus::ROUTE_ACTIVE;
    }));
}

// What the table shows of each rule: its name and the id of the route it holds (-1: none).
using RuleSummary = std::map<int, std::pair<std::string, int>>;

// Reduces a table to what two copies of it are compared by. A rule named One without a route
// becomes One and -1 under its key; a missing name counts as an empty one, and the route's status
// is left out.
RuleSummary summaryOf(const AnonymisationPlatformProvider::Rules& rules) {
    RuleSummary summary;
    for (const auto& [key, rule] : rules) {
        summary[key] = {rule.filterName.value_or(""), rule.route ? rule.route->id : -1};
    }
    return summary;
}

// Each case arms a failure for the service call behind a change, makes the change, then compares
// the controller with a fresh read from the service. A controller that kept a change the service
// refused would differ.
TEST_F(PlatformProviderTest, EveryRefusedChangeLeavesTheTableAsTheServiceHoldsItAndSaysWhy) {
    QTemporaryDir directory;
    const QString file = directory.filePath("rules.json");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(R"([{"Id": 1, "filterName": "Imported", "destinationFilters": []}])");
    }
    struct Case {
        const char* name;
        const char* procedure;
        std::function<void()> arrange;
        std::function<QString()> act;
    };
    auto& p = platform();
    // The order counts, as the cases share one service and one draft. Edit follows create, which
    // would overwrite the name Renamed, and disconnect comes last because it leaves rule 1
    // running; the checks after the loop rely on both.
    const Case cases[] = {
        {"create", "do_set_platform_route_constraint", [] {},
         [&] { return createRule("New", "").text; }},
        {"edit", "do_set_platform_route_constraint", [&] { p.setRuleName("Renamed"); },
         [&] { return test::await(p.saveEditedRoute(1)).text; }},
        {"delete", "do_set_platform_route_constraint", [] {},
         [&] { return test::await(p.deletePlatformRoute(1)).alert.value_or(""); }},
        {"import", "do_set_platform_route_constraint", [] {},
         [&] { return test::await(p.importRules(file)).alert.value_or(""); }},
        {"automatic retry", "set_auto_retry_params", [] {},
         [&] { return test::await(p.setAutoRetry(true)).alert.value_or(""); }},
        {"connect", "do_set_user_route_from_config", [] {}, [&] { return connect(1); }},
        {"disconnect", "do_route_stop",
         [&] {
             // The rule has to be running for the connect(1) in act to be a stop. The connect case
             // before was refused, so this call starts it.
             ASSERT_EQ(connect(1), QString());
             ASSERT_TRUE(waitForStatus(1, UserRouteStatus::ROUTE_ACTIVE));
         },
         [&] { return connect(1); }},
    };
    storeRule(1, "One");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the failure is armed, so the calls made in preparation go through.
        c.arrange();
        // Carries the case's name, so create must show "Error: not stored: create" and a failure
        // left from another case could not pass for it.
        const QString message = QString("not stored: ") + c.name;
        ASSERT_TRUE(sim().control().ok(QByteArray("fail ") + c.procedure +
                                       R"( generic {"error":")" + message.toUtf8() + R"("} 1)"));
        EXPECT_EQ(c.act(), "Error: " + message);
        EXPECT_EQ(summaryOf(p.platformRoutes()), summaryOf(test::await(rpc().getPlatformRoute())));
        EXPECT_EQ(p.autoRetry(), test::await(rpc().getAutoRetryParams()).autoRetry);
        EXPECT_FALSE(p.isRuleWaiting(1));
    }
    // The refused edit kept the draft for another try.
    EXPECT_EQ(p.draft().ruleName, "Renamed");
    EXPECT_EQ(p.rule(1)->filterName, "One");
    // The route the refused stop left running is still shown as running.
    EXPECT_EQ(p.routeStatusOf(1), UserRouteStatus::ROUTE_ACTIVE);
}

TEST_F(PlatformProviderTest, DuplicatedNodesStartNothingAndTheWaitEndsAtTheTimeOut) {
    const auto nodes = test::await(rpc().getListSnodes());
    ASSERT_FALSE(nodes.empty());
    models::DrevikNodeConstraint same;
    same.ip = nodes.front().address;
    platform().setTempNodeConstraint(NodeRole::pu1, same);
    platform().setTempNodeConstraint(NodeRole::slave, same);
    // Saving accepts the same node in two roles; the refusal comes when the rule is started.
    ASSERT_EQ(createRule("Twice", "").kind, RuleSaveOutcome::Kind::saved);

    EXPECT_EQ(connect(1), "Error: You have duplicated nodes");
    EXPECT_FALSE(platform().routeIdOf(1));
    // Unlike a start the service refuses, this one leaves the rule waiting after the alert, and
    // the mark goes away later without another call.
    EXPECT_TRUE(platform().isRuleWaiting(1));
    EXPECT_TRUE(test::waitUntil([&] { return !platform().isRuleWaiting(1); }, 5s));
    EXPECT_TRUE(test::await(rpc().getAllRoutes()).empty());
}

TEST_F(PlatformProviderTest, AStartTheServiceRefusesIsShownAndUnticksTheRow) {
    storeRule(1, "One");
    platform().setTicked(1, true);
    // The failure has a code and a message, and the alert is expected to show the message without
    // the code.
    ASSERT_TRUE(sim().control().ok(
        R"(fail do_set_user_route_from_config sdk {"code":3,"message":"no tunnel device"})"));
    EXPECT_EQ(connect(1), "Error: no tunnel device");
    EXPECT_FALSE(platform().isRuleWaiting(1));
    // The tick set before the start is gone, so the failed row does not linger in the selection.
    EXPECT_FALSE(platform().isCheckboxSelected(1));
    EXPECT_FALSE(platform().routeIdOf(1));
}

TEST_F(PlatformProviderTest, TickedRulesMoveTogetherAndTheButtonFollowsThem) {
    storeRule(1, "One");
    storeRule(2, "Two");
    storeRule(3, "Three");
    auto& p = platform();
    p.setTicked(1, true);
    p.setTicked(3, true);
    EXPECT_EQ(p.buttonMessage(), MultirouteSelectionStatus::connectSelected);
    test::await(p.connectOrDisconnectMultipleRoutes());
    p.clearTicks();
    ASSERT_TRUE(waitForStatus(1, UserRouteStatus::ROUTE_ACTIVE));
    ASSERT_TRUE(waitForStatus(3, UserRouteStatus::ROUTE_ACTIVE));
    EXPECT_EQ(p.routeStatusOf(2), UserRouteStatus::ROUTE_INACTIVE);
    EXPECT_EQ(shell().context().global().totalActiveRoutes(), 2);

    // A running row cannot join an inactive one, nor the reverse.
    p.setTicked(2, true);
    EXPECT_FALSE(p.canSelectCheckbox(1));
    // setTicked applies the restriction itself, so the selection stays at rule 2 even when a
    // caller does not ask canSelectCheckbox first.
    p.setTicked(1, true);
    EXPECT_EQ(p.selectedRouteKeys(), std::vector<int>{2});
    p.clearTicks();

    // The header ticks the running rules only.
    p.tickRowsForMultiroute();
    EXPECT_EQ(p.selectedRouteKeys(), (std::vector<int>{1, 3}));
    EXPECT_EQ(p.buttonMessage(), MultirouteSelectionStatus::disconnectSelected);
    test::await(p.connectOrDisconnectMultipleRoutes());
    p.clearTicks();
    // Every route all the way down: on a busy machine a route can be reported gone a moment
    // before its rule reads inactive, and the header ticks inactive rules only.
    ASSERT_TRUE(waitForStatus(1, UserRouteStatus::ROUTE_INACTIVE));
    ASSERT_TRUE(waitForStatus(3, UserRouteStatus::ROUTE_INACTIVE));
    EXPECT_FALSE(p.isAnyRoutesActive());

    // With nothing running the header ticks every rule.
    p.tickRowsForMultiroute();
    EXPECT_EQ(p.selectedRouteKeys(), (std::vector<int>{1, 2, 3}));
    // Ticking 1 and 3 of the three rules gave connectSelected earlier; ticking all three gives
    // connectAll.
    EXPECT_EQ(p.buttonMessage(), MultirouteSelectionStatus::connectAll);
}

TEST_F(PlatformProviderTest, StopAllEndsEveryRulesRoute) {
    storeRule(1, "One");
    storeRule(2, "Two");
    connect(1);
    connect(2);
    ASSERT_TRUE(waitForStatus(1, UserRouteStatus::ROUTE_ACTIVE));
    ASSERT_TRUE(waitForStatus(2, UserRouteStatus::ROUTE_ACTIVE));
    test::await(platform().stopAllRoutes());
    EXPECT_FALSE(platform().isAnyRoutesActive());
    // The controller shows no active route once stopAllRoutes is done, but the service may still
    // be taking routes down, so its list is polled. An empty list counts as stopped too.
    EXPECT_TRUE(test::waitUntil(
        [&] {
            for (const auto& route : test::await(rpc().getAllRoutes())) {
                if (route.status != UserRouteStatus::ROUTE_INACTIVE) {
                    return false;
                }
            }
            return true;
        },
        10s));
}

TEST_F(PlatformProviderTest, ImportAddsTheFilesRulesAfterTheTableAndExportWritesThemBack) {
    QTemporaryDir directory;
    const QString path = directory.filePath("rules.json");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"([
          {"Id": 1, "filterName": "A", "destinationFilters": [], "refreshPeriod": "5m",
           "startOnBoot": true, "dataSource": "local_traffic_capture",
           "Route": {"id": 77, "status": "ROUTE_ACTIVE"}},
          {"Id": 2, "filterName": "B", "destinationFilters": [], "refreshPeriod": "1h"},
          {"Id": 3, "filterName": "C", "destinationFilters": [], "startOnBoot": false}
        ])");
    }
    storeRule(4, "Existing");
    EXPECT_FALSE(test::await(platform().importRules(path)).alert);
    // The file's own ids 1, 2, 3 are not kept. Rules are numbered on from the largest key in the
    // table, 4, so A, B and C become 5, 6 and 7.
    EXPECT_EQ(keys(), (std::vector<int>{4, 5, 6, 7}));
    const auto stored = test::await(rpc().getPlatformRoute());
    EXPECT_EQ(stored.find(5)->filterName, "A");
    EXPECT_EQ(stored.find(5)->refreshPeriod, "5m");
    EXPECT_TRUE(stored.find(5)->startOnBoot);
    // Route 77 is not taken over: an imported rule starts without a route, whatever the file said
    // was running.
    EXPECT_FALSE(stored.find(5)->route);
    EXPECT_EQ(stored.find(6)->refreshPeriod, "1h");
    EXPECT_EQ(stored.find(7)->id, 7);

    // Export, empty the table, import: the same rules.
    const QString exported = directory.filePath("exported.json");
    const auto written = test::await(platform().exportRules(exported));
    // A finished export reports through the alert, while an import that worked leaves it empty.
    ASSERT_TRUE(written.alert);
    EXPECT_EQ(*written.alert, "Rules exported to " + exported);
    for (int key : keys()) {
        test::await(platform().deletePlatformRoute(key));
    }
    EXPECT_FALSE(test::await(platform().importRules(directory.filePath("exported.json"))).alert);
    const auto back = test::await(rpc().getPlatformRoute());
    // Asserted first because the loop below steps through stored beside back and would run past
    // its end if it were shorter.
    ASSERT_EQ(back.size(), stored.size());
    auto original = stored.begin();
    // The table was emptied, so numbering starts over: the rules stored under 4, 5, 6, 7 come back
    // under 1, 2, 3, 4 in the same order.
    int key = 1;
    for (const auto& [backKey, rule] : back) {
        EXPECT_EQ(backKey, key++);
        // Id and route are the two parts that may differ; the comparison covers the rest of the
        // rule.
        auto expected = original->second;
        expected.id = backKey;
        expected.route.reset();
        EXPECT_EQ(rule, expected) << rule.toString();
        ++original;
    }
}

TEST_F(PlatformProviderTest, FilesThatAreNotRuleListsAreRefusedAndWriteFailuresSayWhy) {
    QTemporaryDir directory;
    struct Case {
        const char* content;
        std::size_t keptRules;
    };
    const Case cases[] = {
        {"not json", 0},
        {R"({"Id": 1})", 0},
        // Read whole before anything is stored: a good rule before a broken one stays out too.
        {R"([{"filterName": "ok", "destinationFilters": []}, 42])", 0},
        {R"([{"filterName": "no destinations"}])", 0},
    };
    for (const Case& c : cases) {
        for (int key : keys()) {
            test::await(platform().deletePlatformRoute(key));
        }
        const QString path = directory.filePath("bad.json");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closed by hand, because the object is still in scope when the import reads the file and
        // buffered text might not be written yet.
        file.close();
        const auto outcome = test::await(platform().importRules(path));
        EXPECT_EQ(outcome.alert.value_or(""), "Invalid JSON format.") << c.content;
        EXPECT_EQ(platform().platformRoutes().size(), c.keptRules) << c.content;
    }
    EXPECT_EQ(test::await(platform().importRules(directory.filePath("missing.json"))).alert,
              "Invalid JSON format.");

    // The parent directories do not exist, so the file cannot be created. The check covers the
    // file name and the fixed start of the text and leaves the reason after the colon open.
    const auto failed =
        test::await(platform().exportRules(directory.filePath("no/such/dir/rules.json")));
    ASSERT_TRUE(failed.alert);
    EXPECT_TRUE(failed.alert->startsWith("Could not write rules.json: "))
        << failed.alert->toStdString();
}

}  // namespace
