#include <QCoreApplication>
#include <QLocalSocket>
#include <QThread>

#include <csignal>

#include "runtime/log/Logger.h"
#include "sim/SimControl.h"
#include "sim/SimService.h"

using namespace drevik;

namespace {
bool serviceAnswers(const QString& base) {
    QLocalSocket socket;
    socket.connectToServer(base + "_tx");
    const bool connected = socket.waitForConnected(500);
    socket.abort();
    return connected;
}

int probe(const sim::SimOptions& options) {
    for (int attempt = 0;; ++attempt) {
        if (serviceAnswers(options.rpcPath)) {
            return 0;
        }
        if (attempt >= options.waitSeconds * 10) {
            return 1;
        }
        QThread::msleep(100);
    }
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
    std::signal(SIGPIPE, SIG_IGN);
#endif
    sim::SimService service(options);
    QString reason;
    if (!service.start(reason)) {
        log::logger().error("drevikd-sim: cannot create the endpoints: " + reason.toStdString());
        return 1;
    }
    std::unique_ptr<sim::SimControl> control;
    if (options.readControl) {
        control = std::make_unique<sim::SimControl>(service);
    }
    log::logger().info("drevikd-sim: listening at " + options.rpcPath.toStdString() +
                       "_tx / _rx, build " + options.buildId.toStdString());
    return app.exec();
}
