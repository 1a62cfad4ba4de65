/*
 * Runs drevikctl as a process of its own for each command, against a simulated service that
 * belongs to the single test, and checks exit code, standard output and standard error. The
 * session and the routes outlive a run, so a test signs in once and its later commands build on
 * that. The exit codes form one scheme: 0 for success, 1 for a refused or failed request, 2 for
 * wrong usage, 3 for no service and 4 for no session. Faults, delays and events are put into the
 * service between runs with sim.command().
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "CtlProcess.h"
#include "support/SimProcess.h"

using namespace drevik;
using test::runCtl;

namespace {

// Ends in a newline because it is fed to standard input, the way a shell pipes a line into the
// tool.
constexpr char kDeviceToken[] = "dvcDemoWorkstationToken\n";

// drevikctl against a private drevikd-sim, with no client window running.
class CtlCommandsTest : public ::testing::Test {
protected:
    // The service has to run first, and its path then goes into the environment with the test's
    // own directories. Runs therefore share state within one test but not between tests.
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        environment = test::clientEnvironment(sim.rpcPath(), runtimeDir.path(), configHome.path());
    }

    // Starts a new process per call, and the input becomes its standard input. What a later call
    // sees of an earlier one comes from the service or from files.
    test::CtlRun ctl(const QStringList& arguments, const QByteArray& input = {}) {
        return runCtl(environment, arguments, input);
    }

    // The session outlasts this run, so the commands that follow in the same test need no token of
    // their own.
    void signIn() {
        const test::CtlRun run = ctl({"login", "--token"}, kDeviceToken);
        ASSERT_EQ(run.exitCode, 0) << run.describe();
    }

    // A rules file holding one rule of this name.
    QString writeRules(const QString& name) {
        // The path is the same for each call, so a second call replaces the first file. The QFile
        // closes when the function returns, which puts the whole text on disk before the tool
        // opens it.
        const QString path = files.filePath("one-rule.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(QJsonArray{QJsonObject{{"filterName", name},
                                                        {"destinationFilters", QJsonArray{}}}})
                       .toJson());
        return path;
    }

    test::SimProcess sim;
    // The directories are removed with the fixture, so no configuration, log or rules file reaches
    // the next test.
    QTemporaryDir runtimeDir;
    QTemporaryDir configHome;
    QTemporaryDir files;
    QProcessEnvironment environment;
};

TEST_F(CtlCommandsTest, TheCommandLineIsCheckedBeforeAnythingIsReached) {
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // Nobody is signed in here, so a connect that got past the parser would exit with 4 and not 2.
    // The rows cover unknown words, missing or surplus arguments, options that exclude one
    // another, and --timeout, which needs --wait and a positive number. Asking for help wins over
    // running the command, as "logs traffic --csv --help" shows.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--version"}, 0},
        {{"--help"}, 0},
        {{"status", "--help"}, 0},
        {{"hops", "set", "--help"}, 0},
        {{"frobnicate"}, 2},
        {{"status", "--bogus"}, 2},
        {{"status", "extra"}, 2},
        {{"status", "--check", "--listen"}, 2},
        {{"connect", "--timeout", "5"}, 2},
        {{"connect", "--wait", "--timeout", "0"}, 2},
        {{"connect", "--wait", "--timeout", "soon"}, 2},
        {{"hops", "set", "exit", "auto"}, 2},
        {{"hops", "set", "holo", "city", "Paris"}, 2},
        {{"hops", "set", "holo", "country"}, 2},
        {{"hops", "set", "holo", "auto", "now"}, 2},
        {{"rules", "connect", "first"}, 2},
        {{"rules", "connect"}, 2},
        {{"services", "connect"}, 2},
        {{"gateway"}, 2},
        {{"gateway", "stop", "--wait"}, 2},
        // The token is never taken from the command line.
        {{"login"}, 2},
        {{"login", "--token", "dvcDemoWorkstationToken"}, 2},
        {{"rules", "export"}, 2},
        {{"rules", "import", "a.json", "b.json"}, 2},
        {{"logs", "traffic", "--period", "2w"}, 2},
        {{"logs", "actions", "--json", "--csv"}, 2},
        {{"logs", "traffic", "--csv", "--help"}, 0},
        {{"report", "save"}, 2},
    };
    for (const Case& c : cases) {
        const test::CtlRun run = ctl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << "\n"
                                            << run.describe();
        // After a usage error standard output must be empty, so that a script reading it does not
        // take the usage text for data. Help and version that were asked for do go there.
        if (c.exitCode == 2) {
            EXPECT_TRUE(run.output.isEmpty()) << "usage goes to standard error";
            EXPECT_TRUE(run.error.contains("Usage: drevikctl")) << run.describe();
        } else {
            EXPECT_FALSE(run.output.isEmpty());
        }
    }
    EXPECT_TRUE(ctl({"--version"}).output.startsWith("drevikctl "));
    EXPECT_TRUE(ctl({"hops", "set", "--help"}).output.contains("continent <name>"));
}

TEST_F(CtlCommandsTest, NoServiceExitsThreeAndBeingDisconnectedIsNoError) {
    // A copy in which the service path alone is changed to a name where nothing listens; the
    // fixture's environment stays usable for the rest of the test.
    QProcessEnvironment nowhere = environment;
    nowhere.insert("DREVIK_RPC_PATH", runtimeDir.filePath("nobody-listens"));
    const test::CtlRun unreachable = runCtl(nowhere, {"status"});
    EXPECT_EQ(unreachable.exitCode, 3) << unreachable.describe();
    EXPECT_TRUE(unreachable.output.isEmpty());

    const test::CtlRun status = ctl({"status", "--json"});
    ASSERT_EQ(status.exitCode, 0) << status.describe();
    const QJsonObject json = status.json();
    EXPECT_EQ(json["schema"].toInt(), 1);
    // toBool() also gives false for a missing key, so the type is checked first.
    EXPECT_TRUE(json["signedIn"].isBool());
    EXPECT_FALSE(json["signedIn"].toBool());
    EXPECT_EQ(json["connected"], QJsonValue(false));
    EXPECT_EQ(json["access"]["state"].toString(), "ROUTE_INACTIVE");
    EXPECT_TRUE(json["access"]["publicAddress"].isNull());
    // With -1 as the fallback a missing count cannot pass for zero.
    EXPECT_EQ(json["activeRoutes"].toInt(-1), 0);
    EXPECT_TRUE(json["routes"].isArray());

    // The same disconnected state gives two results: --check turns it into exit code 1 for use in
    // scripts, while a plain status has done its work and exits with 0.
    EXPECT_EQ(ctl({"status", "--check"}).exitCode, 1);
    EXPECT_EQ(ctl({"status"}).exitCode, 0);
}

TEST_F(CtlCommandsTest, CommandsThatNeedASessionExitFourUntilSignedIn) {
    // Well-formed commands of several kinds, reading and changing, so the exit code 4 comes from
    // the missing session and not from the parser.
    for (const QStringList& arguments :
         {QStringList{"connect"}, QStringList{"services", "list"},
          QStringList{"services", "connect", "Team Wiki"}, QStringList{"gateway", "start"},
          QStringList{"hops", "set", "holo", "country", "Germany"}}) {
        const test::CtlRun run = ctl(arguments);
        EXPECT_EQ(run.exitCode, 4) << arguments.join(' ').toStdString() << "\n" << run.describe();
        EXPECT_TRUE(run.error.contains("Not signed in")) << run.describe();
    }
    // A token of the right form that the service does not know and a text that is no token both
    // exit with 1. Empty input counts as wrong usage and exits with 2.
    const test::CtlRun refused = ctl({"login", "--token"}, "dvcNoSuchDevice\n");
    EXPECT_EQ(refused.exitCode, 1) << refused.describe();
    EXPECT_EQ(ctl({"login", "--token"}, "not-a-token\n").exitCode, 1);
    EXPECT_EQ(ctl({"login", "--token"}, "").exitCode, 2);

    signIn();
    EXPECT_EQ(ctl({"status", "--json"}).json()["signedIn"], QJsonValue(true));
    const test::CtlRun out = ctl({"logout", "--json"});
    ASSERT_EQ(out.exitCode, 0) << out.describe();
    EXPECT_EQ(out.json()["signedIn"], QJsonValue(false));
    // Shows that the logout ended the session at the service and did not merely report so.
    EXPECT_EQ(ctl({"connect"}).exitCode, 4);
}

TEST_F(CtlCommandsTest, ConnectWaitsForTheAccessRouteAndStatusReportsIt) {
    signIn();
    const test::CtlRun connect = ctl({"connect", "--wait", "--json"});
    ASSERT_EQ(connect.exitCode, 0) << connect.describe();
    EXPECT_EQ(connect.json()["state"].toString(), "ROUTE_ACTIVE");
    // If the id were missing this would be -1, while the status check below would read a missing
    // id as 0, so two missing ids do not match by accident.
    const int routeId = connect.json()["routeId"].toInt(-1);

    const test::CtlRun status = ctl({"status", "--json"});
    ASSERT_EQ(status.exitCode, 0) << status.describe();
    const QJsonObject json = status.json();
    EXPECT_EQ(json["connected"], QJsonValue(true));
    EXPECT_EQ(json["mode"].toString(), "invisibleAccess");
    EXPECT_EQ(json["access"]["state"].toString(), "ROUTE_ACTIVE");
    EXPECT_EQ(json["access"]["routeId"].toInt(), routeId);
    EXPECT_FALSE(json["access"]["publicAddress"].toString().isEmpty());
    EXPECT_EQ(json["activeRoutes"].toInt(), 1);
    EXPECT_EQ(json["routes"][0]["kind"].toString(), "privacy");
    EXPECT_EQ(ctl({"status", "--check"}).exitCode, 0);
    EXPECT_TRUE(ctl({"status"}).output.contains("ROUTE_ACTIVE"));

    // A second connect while the route runs starts no other.
    const test::CtlRun again = ctl({"connect", "--json"});
    EXPECT_EQ(again.exitCode, 0) << again.describe();
    EXPECT_EQ(again.json()["routeId"].toInt(), routeId);

    ASSERT_EQ(ctl({"disconnect"}).exitCode, 0);
    // Compared with "not active" because disconnect was not asked to wait, and the route may still
    // be on its way down.
    EXPECT_NE(ctl({"status", "--json"}).json()["access"]["state"].toString(), "ROUTE_ACTIVE");
}

TEST_F(CtlCommandsTest, TheGatewayStartsWithItsModeAndStopsWithItsRoute) {
    signIn();
    const test::CtlRun start = ctl({"gateway", "start", "--wait", "--json"});
    ASSERT_EQ(start.exitCode, 0) << start.describe();
    EXPECT_EQ(start.json()["state"].toString(), "ROUTE_ACTIVE");
    const int routeId = start.json()["routeId"].toInt(-1);

    // Asks for a fresh status on each call and looks for the route by its id. A route that is no
    // longer listed counts as ROUTE_INACTIVE. The mode is checked here too, so it must still be
    // brelloc after the stop.
    const auto gatewayRouteState = [this, routeId] {
        const QJsonObject json = ctl({"status", "--json"}).json();
        EXPECT_EQ(json["mode"].toString(), "brelloc");
        for (const QJsonValue& route : json["routes"].toArray()) {
            if (route["id"].toInt() == routeId) {
                return route["state"].toString();
            }
        }
        return QStringLiteral("ROUTE_INACTIVE");
    };
    EXPECT_EQ(gatewayRouteState(), "ROUTE_ACTIVE");
    // A second start while the route runs starts no other.
    const test::CtlRun again = ctl({"gateway", "start", "--json"});
    EXPECT_EQ(again.exitCode, 0) << again.describe();
    EXPECT_EQ(again.json()["routeId"].toInt(), routeId);

    const test::CtlRun stop = ctl({"gateway", "stop", "--json"});
    ASSERT_EQ(stop.exitCode, 0) << stop.describe();
    // Tells a stop that ended a running gateway from one that found nothing to do.
    EXPECT_EQ(stop.json()["wasRunning"], QJsonValue(true));
    EXPECT_NE(gatewayRouteState(), "ROUTE_ACTIVE");
}

TEST_F(CtlCommandsTest, AConnectThatCannotFinishInTimeOrIsRefusedExitsOne) {
    signIn();
    sim.command(
        R"(fail do_route_start platform {"platform_code":"ERR_NOT_ENOUGH_NODES","message":"There are not enough nodes to make a route."} 1)");
    // The request is well formed and the session is there, so the service's refusal exits with 1,
    // and its message has to reach the user through standard error.
    const test::CtlRun refused = ctl({"connect"});
    EXPECT_EQ(refused.exitCode, 1) << refused.describe();
    EXPECT_TRUE(refused.error.contains("not enough nodes")) << refused.describe();

    // The route now starts but takes far longer than the one second given to --timeout. The exit
    // code is the same 1 as for the refusal above, so the error text is what tells the two apart.
    sim.command("route-delay 60000");
    const test::CtlRun slow = ctl({"connect", "--wait", "--timeout", "1"});
    EXPECT_EQ(slow.exitCode, 1) << slow.describe();
    EXPECT_TRUE(slow.error.contains("not connected after 1 seconds")) << slow.describe();
}

TEST_F(CtlCommandsTest, HopsAreStoredOneAtATimeAndReadBack) {
    signIn();
    const test::CtlRun set = ctl({"hops", "set", "holo", "country", "Germany", "--json"});
    ASSERT_EQ(set.exitCode, 0) << set.describe();
    EXPECT_EQ(set.json()["hop"]["choice"].toString(), "country");

    // The words are in order but the service has no such node, which makes this a failed request
    // with exit code 1 and not wrong usage with 2.
    const test::CtlRun unknown = ctl({"hops", "set", "master", "node", "203.0.113.250"});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.describe();

    const test::CtlRun shown = ctl({"hops", "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.describe();
    const QJsonArray hops = shown.json()["hops"].toArray();
    ASSERT_EQ(hops.size(), 5);
    // Of the five hops holo alone carries a choice. The others must be back at auto with no value
    // key, which also shows that the refused change of the master hop left no trace.
    for (const QJsonValue& hop : hops) {
        if (hop["role"].toString() == "holo") {
            EXPECT_EQ(hop["choice"].toString(), "country");
            EXPECT_EQ(hop["value"].toString(), "Germany");
        } else {
            EXPECT_EQ(hop["choice"].toString(), "auto") << hop["role"].toString().toStdString();
            EXPECT_FALSE(hop.toObject().contains("value"));
        }
    }
    ASSERT_EQ(ctl({"hops", "set", "holo", "auto"}).exitCode, 0);
    // The plain listing may pad its columns; simplified() folds runs of spaces into one, so the
    // check does not depend on the layout.
    EXPECT_TRUE(QString::fromUtf8(ctl({"hops"}).output).simplified().contains("holo auto"));
}

TEST_F(CtlCommandsTest, AServiceIsConnectedAndDisconnectedByItsName) {
    signIn();
    const test::CtlRun connect = ctl({"services", "connect", "Team Wiki", "--wait"});
    ASSERT_EQ(connect.exitCode, 0) << connect.describe();

    const QJsonArray services = ctl({"services", "list", "--json"}).json()["services"].toArray();
    ASSERT_FALSE(services.isEmpty());
    // The service that was connected must be active and the others must not, so a connect that
    // picked the wrong name, or more than one, would show here.
    for (const QJsonValue& service : services) {
        EXPECT_TRUE(service["online"].isBool());
        EXPECT_EQ(service["state"].toString(),
                  service["name"].toString() == "Team Wiki" ? "ROUTE_ACTIVE" : "ROUTE_INACTIVE")
            << service["name"].toString().toStdString();
    }
    // A name or a rule key that does not exist is found out at the service's data, after the
    // command line has been accepted, hence 1 and not 2.
    EXPECT_EQ(ctl({"services", "connect", "No Such Service"}).exitCode, 1);
    ASSERT_EQ(ctl({"services", "disconnect", "Team Wiki"}).exitCode, 0);
    EXPECT_EQ(ctl({"rules", "connect", "99"}).exitCode, 1);
    const test::CtlRun rules = ctl({"rules", "list", "--json"});
    ASSERT_EQ(rules.exitCode, 0) << rules.describe();
    EXPECT_TRUE(rules.json()["rules"].isArray());
}

TEST_F(CtlCommandsTest, StatusListenPrintsOneObjectPerRouteEvent) {
    signIn();
    ASSERT_EQ(ctl({"connect", "--wait"}).exitCode, 0);
    test::CtlListener listener(environment, {"status", "--listen", "--json"});
    // The first line comes before an event has been sent. Waiting for it makes sure that the tool
    // is listening, as an event sent earlier could be missed.
    ASSERT_TRUE(listener.waitForLines(1));
    sim.command(R"(event {"type":"UserRouteStatus","routeId":1,"status":"RECONNECTING"})");
    ASSERT_TRUE(listener.waitForLines(2));
    sim.command(R"(event {"type":"UserRouteStatus","routeId":1,"status":"ROUTE_ACTIVE"})");
    ASSERT_TRUE(listener.waitForLines(3));
    const QList<QByteArray> lines = listener.lines();
    // One line for the state at the start and one for each of the two events. An exact count also
    // catches an event that is printed twice.
    ASSERT_EQ(lines.size(), 3);
    // Each line has to parse as a JSON object by itself, so that a reader can handle the stream
    // line by line.
    for (const QByteArray& line : lines) {
        const QJsonObject json = QJsonDocument::fromJson(line).object();
        EXPECT_EQ(json["schema"].toInt(), 1) << line.toStdString();
        EXPECT_TRUE(json["connected"].isBool()) << line.toStdString();
    }
}

TEST_F(CtlCommandsTest, RulesGoToAFileAndComeBackUnderNewKeysAndABrokenFileChangesNothing) {
    signIn();
    QTemporaryDir directory;
    const QString original = directory.filePath("original.json");
    {
        QFile file(original);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Things that must not be taken over as they stand: keys 7 and 8, and a route that claims
        // to be active. The first name looks like a formula and contains quotes, to test that it
        // survives the way through JSON.
        file.write(R"json([
          {"Id": 7, "filterName": "=HYPERLINK(\"x\")", "destinationFilters": []},
          {"Id": 8, "filterName": "Second", "destinationFilters": [],
           "Route": {"id": 77, "status": "ROUTE_ACTIVE"}}])json");
    }
    const test::CtlRun imported = ctl({"rules", "import", original, "--json"});
    ASSERT_EQ(imported.exitCode, 0) << imported.describe();
    EXPECT_EQ(imported.json()["imported"].toInt(), 2);
    const QJsonArray keys = ctl({"rules", "list", "--json"}).json()["rules"].toArray();
    // The service was empty before, so the two rules get keys 1 and 2 in the order of the file,
    // whatever keys the file gave them.
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0]["key"].toInt(), 1) << "keys are the service's to give, not the file's";
    EXPECT_EQ(keys[1]["key"].toInt(), 2);

    // Relative to the tool's own directory, as a shell gives it.
    const test::CtlRun exported =
        runCtl(environment, {"rules", "export", "exported.json"}, {}, directory.path());
    ASSERT_EQ(exported.exitCode, 0) << exported.describe();
    QFile written(directory.filePath("exported.json"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QJsonArray rules = QJsonDocument::fromJson(written.readAll()).array();
    ASSERT_EQ(rules.size(), 2);
    // JSON carries the name unchanged; the guard against formulas belongs to the CSV output alone.
    EXPECT_EQ(rules[0]["filterName"].toString(), R"(=HYPERLINK("x"))");
    EXPECT_EQ(rules[1]["filterName"].toString(), "Second");
    EXPECT_NE(rules[1]["Route"]["id"].toInt(), 77) << "no route of another run came along";

    // Four ways to be broken: no JSON, an object in place of the list, a good rule followed by a
    // number, and a rule without its destinations. The third matters most, since its first rule is
    // valid and still must not be imported.
    for (const char* broken :
         {"not json", R"({"Id": 1})", R"([{"filterName": "ok", "destinationFilters": []}, 42])",
          R"([{"filterName": "no destinations"}])"}) {
        const QString path = directory.filePath("broken.json");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(broken);
        // Closed by hand so that the text is on disk before the tool reads the file; the QFile
        // itself lives until the end of the loop's turn.
        file.close();
        const test::CtlRun refused = ctl({"rules", "import", path});
        EXPECT_EQ(refused.exitCode, 1) << broken << "\n" << refused.describe();
        EXPECT_TRUE(refused.error.contains("Nothing was imported")) << refused.describe();
    }
    EXPECT_EQ(ctl({"rules", "import", directory.filePath("missing.json")}).exitCode, 1);
    // Still the two rules from the first import, so neither the broken files nor the missing one
    // added or removed a rule.
    EXPECT_EQ(ctl({"rules", "list", "--json"}).json()["rules"].toArray().size(), 2);
    // The folders in this path do not exist, and the export must report that instead of creating
    // them.
    const test::CtlRun unwritable =
        ctl({"rules", "export", directory.filePath("no/such/folder/rules.json")});
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.describe();
    EXPECT_TRUE(unwritable.error.contains("Cannot write")) << unwritable.describe();
}

TEST_F(CtlCommandsTest, TheLogsComeAsLinesJsonOrCsvWithFormulasDisarmed) {
    signIn();
    // A fresh service has no past routes, so the history is filled before the logs are read.
    sim.command("seed-history 3 4");
    const test::CtlRun traffic = ctl({"logs", "traffic", "--period", "7d", "--json"});
    ASSERT_EQ(traffic.exitCode, 0) << traffic.describe();
    const QJsonObject trafficJson = traffic.json();
    EXPECT_EQ(trafficJson["schema"].toInt(), 1);
    EXPECT_EQ(trafficJson["period"].toString(), "7d");
    const QJsonArray runs = trafficJson["runs"].toArray();
    ASSERT_FALSE(runs.isEmpty());
    for (const QJsonValue& run : runs) {
        EXPECT_TRUE(run["download"].isDouble());
        EXPECT_TRUE(run["services"].isArray());
        // Compared as text, which puts times in the right order as long as both are written in the
        // same fixed-width form.
        EXPECT_LE(run["start"].toString(), run["end"].toString());
    }
    const test::CtlRun hour = ctl({"logs", "traffic", "--period", "1h", "--json"});
    // The shorter period must leave out runs that the seven days contain; equal counts would mean
    // that the period is ignored.
    EXPECT_LT(hour.json()["runs"].toArray().size(), runs.size());

    const test::CtlRun csv = ctl({"logs", "traffic", "--period", "7d", "--csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.describe();
    const QList<QByteArray> lines = csv.output.trimmed().split('\n');
    EXPECT_TRUE(lines.first().startsWith("routeUuid,routeId,publicAddress,start,end"));
    // One heading and one line per run. trimmed() first removes the final line break, which would
    // otherwise count as an empty extra line.
    EXPECT_EQ(lines.size(), runs.size() + 1);

    // A route name is the user's text: a spreadsheet must not run it.
    const test::CtlRun rename = ctl({"rules", "import", writeRules(R"(=cmd|' /C calc'!A0)")});
    ASSERT_EQ(rename.exitCode, 0) << rename.describe();
    // The import itself leaves an entry that carries the rule's name, which is how the user's text
    // gets into this log.
    const test::CtlRun actions = ctl({"logs", "actions", "--json"});
    ASSERT_EQ(actions.exitCode, 0) << actions.describe();
    const QJsonArray entries = actions.json()["entries"].toArray();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_GE(entries.first()["timestamp"].toString(), entries.last()["timestamp"].toString())
        << "newest first";
    const test::CtlRun actionsCsv = ctl({"logs", "actions", "--csv"});
    ASSERT_EQ(actionsCsv.exitCode, 0) << actionsCsv.describe();
    EXPECT_TRUE(actionsCsv.output.startsWith("timestamp,action,status,route,"));
    EXPECT_EQ(actionsCsv.output.trimmed().split('\n').size(), entries.size() + 1);
    // The cell gains an apostrophe in front, which makes a spreadsheet read it as text, and stands
    // in quotes. A name beginning with = therefore begins with '= in the file.
    EXPECT_TRUE(actionsCsv.output.contains(R"(,"'=cmd|' /C calc'!A0",)")) << actionsCsv.describe();
    EXPECT_FALSE(actionsCsv.output.contains(",=")) << "no cell starts a formula";
    EXPECT_FALSE(ctl({"logs", "actions"}).output.isEmpty());
}

TEST_F(CtlCommandsTest, TheSavedReportHoldsBothLogsAndNoSecret) {
    signIn();
    // The client's own log, as a window would have left it, with what must not leave the machine.
    const QString logDirectory = configHome.filePath("state/drevik-orlu");
    // The folder lies under the configuration home that the fixture's environment gives to the
    // tool, so the report picks up this log and not one of the machine's user.
    ASSERT_TRUE(QDir().mkpath(logDirectory));
    {
        QFile log(logDirectory + "/drevik-orlu.log");
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        // One line for each kind of value to be masked: a token, a network address and a mail
        // address. The token is the one used to sign in.
        log.write(
            "[info] signing in with token=dvcDemoWorkstationToken\n"
            "[info] seen from 198.51.100.23\n"
            "[info] mail from ann.example@example.org\n");
    }
    QTemporaryDir directory;
    const QString path = directory.filePath("report.txt");
    const test::CtlRun saved = ctl({"report", "save", path, "--json"});
    ASSERT_EQ(saved.exitCode, 0) << saved.describe();
    // At least one for each planted line. The service's own log is in the report too and may add
    // more, so the number is a lower limit.
    EXPECT_GE(saved.json()["redacted"].toInt(), 3);
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.startsWith("Redacted values:")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("===== Service log =====")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("signing in with token=[token]")) << "the client's log came along";
    // The second entry is the token without its prefix and ending, so a token that was masked only
    // in part would still be found.
    for (const char* secret : {"dvcDemoWorkstationToken", "DemoWorkstation", "198.51.100.23",
                               "ann.example@example.org"}) {
        EXPECT_FALSE(text.contains(secret)) << secret;
    }
    // A report that cannot be written is a failed request with exit code 1, as with the export of
    // rules.
    EXPECT_EQ(ctl({"report", "save", directory.filePath("no/such/folder/report.txt")}).exitCode, 1);
}

}  // namespace
