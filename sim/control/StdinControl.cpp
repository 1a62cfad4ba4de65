/*
 * Turns standard input into control commands while the Qt event loop runs. A socket notifier calls
 * readInput when bytes are ready; they gather in buffer_ until a newline completes a command,
 * which then runs through the shared SimControl and has its result logged. On Windows no notifier
 * is made, so nothing is read.
 */
#include "sim/control/StdinControl.h"

#include "runtime/log/Logger.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace drevik::sim {

namespace {
constexpr std::size_t kMaxStdinCommandBytes = 1024 * 1024;
}

StdinControl::StdinControl(SimControl& control, QObject* parent)
    : QObject(parent), control_(control) {
#ifndef Q_OS_WIN
    notifier_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &StdinControl::readInput);
#endif
}

void StdinControl::readInput() {
#ifndef Q_OS_WIN
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        // At end of input the descriptor stays readable, so a notifier left on would fire without
        // end.
        notifier_->setEnabled(false);  // standard input closed: nothing more to read
        return;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = buffer_.find('\n')) != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const ControlResult result = control_.execute(line);
        if (result.ok) {
            log::logger().info("drevikd-sim: control: " + result.line());
        } else {
            log::logger().warning("drevikd-sim: control: " + result.line());
        }
    }
    // Only an unfinished line is left here, so the limit bounds what input without a newline can
    // occupy.
    if (buffer_.size() > kMaxStdinCommandBytes) {
        log::logger().warning("drevikd-sim: control: dropping an overlong command");
        buffer_.clear();
    }
#endif
}

}  // namespace drevik::sim
