/*
 * Catches exceptions around the delivery of each event, so that a failing handler costs that event
 * and not the loop.
 */
#include "sim/SimApplication.h"

#include <exception>
#include <string>

#include "runtime/log/Logger.h"

namespace drevik::sim {

bool SimApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QCoreApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        log::logger().error(std::string("drevikd-sim: a handler failed and was skipped: ") +
                            error.what());
    } catch (...) {
        log::logger().error("drevikd-sim: a handler failed and was skipped");
    }
    // After a failure the event is reported as not handled.
    return false;
}

}  // namespace drevik::sim
