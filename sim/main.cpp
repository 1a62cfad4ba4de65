/*
 * Starts the simulator, or with the probe option only reports whether one is answering. The order
 * of the steps matters: fault and clock commands run before the endpoints exist, so the first
 * client already meets them; the history is written after the start, and the control channels open
 * after that. The command options go through the same SimControl that later serves the control
 * endpoint and standard input. The process returns 2 when one of these commands is refused and 1
 * when an endpoint cannot be created or a service already answers.
 */
#include <QCoreApplication>
#include <QLocalSocket>
#include <QThread>

#include <csignal>
#include <memory>

#include "runtime/log/Logger.h"
#include "sim/SignalQuit.h"
#include "sim/SimApplication.h"
#include "sim/SimListening.h"
#include "sim/SimService.h"
#include "sim/control/ControlEndpoint.h"
#include "sim/control/SimControl.h"
#include "sim/control/StdinControl.h"

using namespace drevik;

namespace {
bool serviceAnswers(const QString& base) {
    QLocalSocket socket;
    socket.connectToServer(base + "_tx");
    // Blocks for up to half a second and needs no event loop, which is not running yet at this
    // point.
    const bool connected = socket.waitForConnected(500);
    socket.abort();
    return connected;
}

int probe(const sim::SimOptions& options) {
    for (int attempt = 0;; ++attempt) {
        if (serviceAnswers(options.rpcPath)) {
            return 0;
        }
        // Ten tries per second of waiting plus a first one: 2 seconds give 21 tries with 20
        // pauses, and 0 gives a single try. The time spent in failed connections comes on top.
        if (attempt >= options.waitSeconds * 10) {
            return 1;
        }
        QThread::msleep(100);
    }
}
}  // namespace

int main(int argc, char** argv) {
    sim::SimApplication app(argc, argv);
    QCoreApplication::setApplicationName("drevikd-sim");
    int exitCode = 0;
    bool shouldExit = false;
    const sim::SimOptions options = sim::SimOptions::parse(app.arguments(), exitCode, shouldExit);
    if (shouldExit) {
        return exitCode;
    }
    if (options.probe) {
        return probe(options);
    }
    if (serviceAnswers(options.rpcPath)) {
        log::logger().error("drevikd-sim: a service already answers at " +
                            options.rpcPath.toStdString());
        return 1;
    }
#ifdef SIGPIPE
    // By default, writing to a connection the other side has closed would end the process.
    // Ignored, the signal gives way to an ordinary write error.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    sim::SignalQuit signalQuit;
    sim::SimService service(options);
    // Queued because exit has no effect before the event loop runs; a quit requested during the
    // start is delivered once app.exec begins.
    QObject::connect(
        &service, &sim::SimService::quitRequested, &app,
        [](int code) { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    sim::SimControl control(service);
    for (const QString& command : options.faultCommands) {
        const sim::ControlResult result = control.execute(command.toStdString());
        if (!result.ok) {
            log::logger().error("drevikd-sim: --fault " + command.toStdString() + ": " +
                                result.line());
            return 2;
        }
    }
    if (!options.now.isEmpty()) {
        const sim::ControlResult result = control.execute("now " + options.now.toStdString());
        if (!result.ok) {
            log::logger().error("drevikd-sim: --now: " + result.line());
            return 2;
        }
    }
    QString reason;
    if (!service.start(reason)) {
        log::logger().error("drevikd-sim: cannot create the endpoints: " + reason.toStdString());
        return 1;
    }
    if (!options.seedHistory.isEmpty()) {
        // The option separates its arguments with commas and the command with spaces, so "a,b"
        // becomes "seed-history a b". The copy is needed because replace edits the string in
        // place.
        const QString command = "seed-history " + QString(options.seedHistory).replace(',', ' ');
        const sim::ControlResult result = control.execute(command.toStdString());
        if (!result.ok) {
            log::logger().error("drevikd-sim: --seed-history: " + result.line());
            return 2;
        }
        log::logger().info("drevikd-sim: history written: " + result.message);
    }
    // This and stdinControl are declared after control and service, so they are destroyed before
    // the objects they work on.
    std::unique_ptr<sim::ControlEndpoint> controlEndpoint;
    if (!options.controlPath.isEmpty()) {
        controlEndpoint = std::make_unique<sim::ControlEndpoint>(control, options.controlPath);
        if (!controlEndpoint->listen(reason)) {
            log::logger().error("drevikd-sim: cannot create the control endpoint: " +
                                reason.toStdString());
            return 1;
        }
    }
    std::unique_ptr<sim::StdinControl> stdinControl;
    if (options.readControl) {
        stdinControl = std::make_unique<sim::StdinControl>(control);
    }
    // Logged once the endpoints, the history and the control channels are in place, so whoever
    // waits for this line finds them ready.
    log::logger().info(sim::kListeningLine + options.rpcPath.toStdString() + "_tx / _rx, build " +
                       service.buildId() + ", state in " + options.dataDir.toStdString());
    const int code = app.exec();
    log::logger().info("drevikd-sim: stopped");
    return code;
}
