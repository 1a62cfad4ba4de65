/*
 * Turns termination signals into a normal quit of the event loop. On Unix the handler sends the
 * signal number through a socket pair, whose other end wakes a notifier that calls received(); on
 * Windows a SIGINT handler quits directly. Descriptors and handlers belong to the whole process,
 * so only one object may exist at a time.
 */
#include "sim/SignalQuit.h"

#include <QCoreApplication>

#include <csignal>

#include "runtime/log/Logger.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace drevik::sim {

namespace {
#ifndef Q_OS_WIN
// The loop reads from index 0 and the handler writes to index 1; -1 means not open. Global because
// a signal handler receives no object.
int gSignalPipe[2] = {-1, -1};

extern "C" void onSignal(int number) {
    const char byte = static_cast<char>(number);
    // Only async-signal-safe calls here.
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}
#endif
}  // namespace

SignalQuit::SignalQuit(QObject* parent) : QObject(parent) {
#ifndef Q_OS_WIN
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) {
        // No handler has been installed yet, so both signals keep their previous effect.
        log::logger().warning("drevikd-sim: cannot watch for SIGTERM and SIGINT");
        return;
    }
    ::fcntl(gSignalPipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalQuit::received);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
#else
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
#endif
}

SignalQuit::~SignalQuit() {
#ifndef Q_OS_WIN
    // Handlers go first, so that no later signal writes to a closed descriptor, and the notifier
    // goes before the descriptor it watches.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    notifier_.reset();
    for (int& fd : gSignalPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
#endif
}

void SignalQuit::received() {
#ifndef Q_OS_WIN
    char byte = 0;
    if (::read(gSignalPipe[0], &byte, 1) == 1) {
        log::logger().info(std::string("drevikd-sim: ") + (byte == SIGTERM ? "SIGTERM" : "SIGINT") +
                           " received, stopping");
    }
#endif
    QCoreApplication::quit();
}

}  // namespace drevik::sim
