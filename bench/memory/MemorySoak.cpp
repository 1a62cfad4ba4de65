// The client's memory over many visits: a drevikd-sim holding a seeded month of logs and a
// signed-in device, the client in a wide window (the access page shows the map). One cycle shows
// every page of the side bar, the audit logs with a month of traffic, the settings and the fault
// report, and comes back to the access page. Prints the resident memory and the heap in use after
// the first cycle and after the further cycles. Goal: at most 60 MB after the first, at most 5 MB
// more after twenty further cycles.
//
//   build/bench/bench/memory/memory_soak [further cycles]
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/DrevikApplication.h"
#include "app/MainWindow.h"
#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/ModeRegistry.h"
#include "providers/TrafficLogsController.h"
#include "runtime/Detached.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/log/Logger.h"
#include "screens/common/MapWidth.h"
#include "screens/frame/MainView.h"
#include "screens/logs/ActionLogsScreen.h"
#include "screens/logs/AuditLogDialog.h"
#include "screens/logs/TrafficLogsScreen.h"
#include "screens/settings/LogsDialog.h"
#include "screens/settings/SettingsDialog.h"
#include "support/BenchSim.h"
#include "support/BenchWait.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

// Every step of a cycle is a page or a log of a seeded month: 20 s is far beyond any of them.
template <typename Condition>
bool waitFor(Condition condition) {
    return bench::waitFor(condition, 20s);
}

constexpr const char* kDeviceToken = "dvcMemorySoakWorkstation";

struct Memory {
    double residentMb = 0;
    double heapMb = 0;
    // Of the resident memory: mapped files (libraries, fonts), the heap's own area and other
    // anonymous memory (the other threads' heaps, large blocks, images).
    double filesMb = 0;
    double heapAreaMb = 0;
    double anonymousMb = 0;
};

void addMappings(Memory& memory) {
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly)) {
        return;
    }
    double* current = nullptr;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty() || fields[0].isEmpty()) {
            continue;
        }
        if (fields[0].contains('-') && !fields[0].endsWith(':')) {
            // A mapping's first line: its path (if any) is the sixth field.
            const QByteArray path = fields.size() > 5 ? fields[5] : QByteArray();
            current = path.startsWith('/') ? &memory.filesMb
                      : path == "[heap]"   ? &memory.heapAreaMb
                      : path.isEmpty()     ? &memory.anonymousMb
                                           : nullptr;
        } else if (fields[0] == "Rss:" && current && fields.size() > 1) {
            *current += fields[1].toDouble() / 1024.0;
        }
    }
}

Memory memoryNow() {
    Memory memory;
    QFile statm("/proc/self/statm");
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1) {
            memory.residentMb =
                static_cast<double>(fields[1].toLong() * getpagesize()) / (1024.0 * 1024.0);
        }
    }
    // What the program holds of the heap, whatever the allocator keeps of what was freed.
    const struct mallinfo2 heap = mallinfo2();
    memory.heapMb = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    addMappings(memory);
    return memory;
}

// Every request and its answer pass through the debug log; a visit is over once every request
// made since it began has its answer.
struct Requests {
    std::atomic<long> asked{0};
    std::atomic<long> answered{0};
};

Requests& requests() {
    static Requests counts;
    return counts;
}

// Waits for a request made since `askedBefore` (when one is expected) and for the answers to
// everything asked, then lets deferred deletions and repaints run.
bool settle(long askedBefore, bool expectRequest = true) {
    const bool answered = waitFor([askedBefore, expectRequest] {
        return (!expectRequest || requests().asked > askedBefore) &&
               requests().answered >= requests().asked;
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return answered;
}

void closeDialogs(app::MainWindow& window) {
    window.closeDialogsAboveRoot();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool visitPages(providers::AppContext& context) {
    for (const providers::ModeEntry& mode : context.modes().entries()) {
        if (!mode.sideBarLabel) {
            continue;
        }
        const long before = requests().asked;
        // The page on screen already does not load again for being chosen.
        const bool arrives = context.router().route() != mode.mode;
        context.router().navigateTo(mode.mode);
        if (!settle(before, arrives)) {
            std::fprintf(stderr, "a page did not finish its first load\n");
            return false;
        }
    }
    return true;
}

bool visitAuditLogs(providers::AppContext& context, app::MainWindow& window) {
    screens::logs::AuditLogDialog* dialog =
        screens::logs::showAuditLogDialog(context, window.mainView());
    if (!dialog || !waitFor([dialog] { return !dialog->actions()->controller().loading(); })) {
        std::fprintf(stderr, "the action log did not load\n");
        return false;
    }
    dialog->selectTab(1);
    providers::TrafficLogsController& traffic = dialog->traffic()->controller();
    if (!waitFor([&traffic] { return !traffic.loading(); })) {
        std::fprintf(stderr, "the traffic log did not load\n");
        return false;
    }
    runtime::runDetached(traffic.choosePeriod(exchange::TimePeriod::last30Days), "a month");
    if (!waitFor([&traffic] { return !traffic.loading(); })) {
        std::fprintf(stderr, "a month of traffic did not load\n");
        return false;
    }
    QCoreApplication::processEvents();
    closeDialogs(window);
    return true;
}

bool visitMenuDialogs(providers::AppContext& context, app::MainWindow& window) {
    screens::showSettingsDialog(window.mainView(), context);
    if (!settle(requests().asked, false)) {
        std::fprintf(stderr, "the settings did not load\n");
        return false;
    }
    closeDialogs(window);
    screens::showLogsDialog(window.mainView(), context, window.links());
    if (!settle(requests().asked, false)) {
        std::fprintf(stderr, "the fault report did not load\n");
        return false;
    }
    closeDialogs(window);
    return true;
}

bool cycle(providers::AppContext& context, app::MainWindow& window) {
    if (!visitPages(context) || !visitAuditLogs(context, window) ||
        !visitMenuDialogs(context, window)) {
        return false;
    }
    const long before = requests().asked;
    context.router().navigateTo(models::ApplicationMode::invisibleAccess);
    return settle(before);
}

void print(const char* when, const Memory& memory) {
    std::printf(
        "%s: resident %.1f MB (files %.1f, heap area %.1f, other anonymous %.1f), main "
        "heap in use %.1f MB\n",
        when, memory.residentMb, memory.filesMb, memory.heapAreaMb, memory.anonymousMb,
        memory.heapMb);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The client's preferences and logs stay out of the user's own.
    QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        qputenv(variable, (home.path() + "/" + variable).toLocal8Bit());
    }
    QApplication application(argc, argv);
    const int further = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    log::logger().output().setSink([](std::string_view line) {
        if (line.find("invokeMethod<String>(") != std::string_view::npos) {
            ++requests().asked;
        } else if (line.find(" ==> {") != std::string_view::npos) {
            ++requests().answered;
        }
    });

    bench::BenchSim service;
    qputenv(config::kRpcPathEnvironmentVariable, service.rpcPath().toLocal8Bit());
    if (!service.start({"--device-token", kDeviceToken, "--seed-history", "30,120"}) ||
        !service.storeToken(kDeviceToken)) {
        std::fprintf(stderr, "drevikd-sim did not start with a signed-in device\n");
        return 2;
    }
    runtime::DrevikPreferences::init([] { return QStringLiteral("en"); });
    i18n::LocaleSettings locale;
    app::DrevikApplication drevik(locale);
    providers::AppContext& context = drevik.context();
    app::MainWindow window(context);
    window.resize(screens::MapWidth::kWideWindow);
    window.show();
    const auto& router = context.router();
    runtime::runDetached(drevik.boot(window), "boot");
    if (!waitFor(
            [&router] { return router.route() == models::ApplicationMode::invisibleAccess; })) {
        std::fprintf(stderr, "the boot did not land on the access page\n");
        return 1;
    }
    const Memory atStart = memoryNow();
    if (!cycle(context, window)) {
        return 1;
    }
    const Memory afterFirst = memoryNow();
    for (int i = 0; i < further; ++i) {
        if (!cycle(context, window)) {
            std::fprintf(stderr, "cycle %d did not finish\n", i + 2);
            return 1;
        }
    }
    const Memory afterAll = memoryNow();
    print("on the access page after the boot", atStart);
    print("after the first visit of every page and dialog", afterFirst);
    char when[64];
    std::snprintf(when, sizeof when, "after %d further cycles", further);
    print(when, afterAll);
    std::printf(
        "memory soak: %.1f MB after the first visit (goal <= 60), %+.1f MB after %d more "
        "(goal <= 5); heap in use %+.1f MB\n",
        afterFirst.residentMb, afterAll.residentMb - afterFirst.residentMb, further,
        afterAll.heapMb - afterFirst.heapMb);
    // Not part of the figures above: how much of the resident memory is freed memory the
    // allocator keeps, to tell what the client holds from what the allocator does not return.
    malloc_trim(0);
    print("diagnostic, after returning the allocator's free pages", memoryNow());
    return 0;
}
