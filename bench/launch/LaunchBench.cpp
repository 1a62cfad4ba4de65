// Launch to the access page against a bare window, in the same run: a drevikd-sim with a
// signed-in device and no route, then alternating rounds of
//  - drevik-orlu from its start to the access page's first node-list request (the client logs
//    every request at debug level on standard output; the request goes out once the page has
//    shown its first frame), and
//  - launch_bare_window from its start to its first paint,
// on X11 when a display is set (run it under xvfb-run) and offscreen. Goal: median within 2x on
// X11 and 2.5x offscreen, where the bare window's first paint costs next to nothing.
//
//   build/bench/bench/launch/launch_bench [rounds]
//
// DREVIK_ORLU names another client binary (an earlier build, to compare), DREVIKD_SIM another
// service.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/log/Logger.h"
#include "support/BenchSim.h"
#include "support/ChildClock.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

constexpr const char* kDeviceToken = "dvcLaunchBenchWorkstation";

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

QString beside(const char* name) {
    return QCoreApplication::applicationDirPath() + "/" + name;
}

struct Round {
    std::vector<double> client;
    std::vector<double> bare;
};

// Alternating rounds on one platform; the first of each is a warm-up (page cache, fonts, the
// display's first client) and is not counted.
QString clientProgram() {
    return qEnvironmentVariableIsSet("DREVIK_ORLU") ? qEnvironmentVariable("DREVIK_ORLU")
                                                    : QStringLiteral(DREVIK_ORLU_PATH);
}

// The service must report the client's own build, or the client stops at the build check; an
// earlier build names its commit in its version line.
QStringList buildOf(const QString& program) {
    QProcess version;
    version.start(program, {"--version"});
    version.waitForFinished(10000);
    const QRegularExpressionMatch commit =
        QRegularExpression("commit ([0-9a-f]{6})").match(version.readAllStandardOutput());
    return commit.hasMatch() ? QStringList{"--build-id", commit.captured(1)} : QStringList{};
}

bool measure(const QString& platform, const bench::BenchSim& service, int rounds, Round& round) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", platform);
    environment.insert("DREVIK_RPC_PATH", service.rpcPath());
    // The client's preferences and start-at-login entry stay out of the user's own.
    environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
    environment.insert("XDG_DATA_HOME", home.path() + "/data");
    bench::ChildClock client(clientProgram(), {}, environment);
    bench::ChildClock bare(beside("launch_bare_window"), {}, environment);
    for (int i = 0; i <= rounds; ++i) {
        const auto toNodes = client.millisecondsTo("invokeMethod<String>(get_nodes_list", 20s);
        if (!toNodes) {
            std::fprintf(stderr, "%s: the client never asked for the node list; it printed:\n%s\n",
                         qPrintable(platform), client.lastOutput().right(4000).constData());
            return false;
        }
        const auto toPaint = bare.millisecondsTo("painted", 20s);
        if (!toPaint) {
            std::fprintf(stderr, "%s: the bare window never painted\n", qPrintable(platform));
            return false;
        }
        // The service's log is read on the event loop; unread, it would fill its pipe and stall it.
        QCoreApplication::processEvents();
        if (i > 0) {
            round.client.push_back(*toNodes);
            round.bare.push_back(*toPaint);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    log::logger().output().setSink([](std::string_view) {});

    bench::BenchSim service;
    if (!service.start(QStringList{"--device-token", kDeviceToken} + buildOf(clientProgram())) ||
        !service.storeToken(kDeviceToken)) {
        std::fprintf(stderr, "drevikd-sim did not start with a signed-in device\n");
        return 2;
    }
    std::vector<QString> platforms;
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        platforms.push_back("xcb");
    } else {
        std::printf("no DISPLAY: X11 skipped (run under xvfb-run to measure it)\n");
    }
    platforms.push_back("offscreen");

    for (const QString& platform : platforms) {
        Round round;
        if (!measure(platform, service, rounds, round)) {
            return 1;
        }
        const double client = median(round.client);
        const double bare = median(round.bare);
        const double ratio = client / bare;
        const double goal = platform == QLatin1String("offscreen") ? 2.5 : 2.0;
        std::printf(
            "launch (%s), median of %d alternating rounds: drevik-orlu to the access page's node "
            "list %.1f ms | bare window to its first paint %.1f ms | ratio %.2fx (goal <= %gx)\n",
            qPrintable(platform), rounds, client, bare, ratio, goal);
        std::fflush(stdout);
    }
    return 0;
}
