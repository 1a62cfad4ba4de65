/*
 * Takes commands from standard input and applies them to the service. On Unix a notifier calls
 * readInput(), which gathers bytes in buffer_ and passes whole lines to execute(); on Windows
 * nothing is read, and commands run only through direct calls to execute().
 */
#include "sim/SimControl.h"

#include <QCoreApplication>

#include "runtime/log/Logger.h"
#include "sim/SimService.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace drevik::sim {

SimControl::SimControl(SimService& service, QObject* parent) : QObject(parent), service_(service) {
#ifndef Q_OS_WIN
    notifier_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SimControl::readInput);
#endif
}

void SimControl::readInput() {
#ifndef Q_OS_WIN
    char chunk[4096];
    // One read per activation, as a second could block; the notifier fires again while input
    // remains.
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        // At the end of input the descriptor stays readable, so an enabled notifier would fire
        // without pause.
        notifier_->setEnabled(false);  // standard input closed: nothing more to read
        return;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    std::size_t end;
    // After "quit\ndisc" the first command runs and "disc" stays buffered until its line is
    // complete.
    while ((end = buffer_.find('\n')) != std::string::npos) {
        const std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (!line.empty() && !execute(line)) {
            log::logger().warning("drevikd-sim: unknown control command: " + line);
        }
    }
#endif
}

bool SimControl::execute(const std::string& command) {
    if (command == "quit") {
        QCoreApplication::quit();
        return true;
    }
    if (command == "disconnect") {
        service_.disconnectClient();
        return true;
    }
    if (command.rfind("event ", 0) == 0) {
        const Json body = Json::parse(command.substr(6), nullptr, false);
        if (body.is_discarded()) {
            return false;
        }
        service_.pushEvent(body);
        return true;
    }
    return false;
}

}  // namespace drevik::sim
