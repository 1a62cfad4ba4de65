#pragma once

#include <QCoro/QCoroTask>
#include <exception>
#include <string>

#include "runtime/Epoch.h"
#include "runtime/log/Logger.h"

namespace drevik::runtime {

// Starts a task nobody awaits. An exception that escapes it would otherwise vanish silently, so
// it is caught and logged at error level.
inline void runDetached(QCoro::Task<void> task, std::string what) {
    [](QCoro::Task<void> inner, std::string name) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (const WorkAbandoned&) {
            // Its object went or was reset while it waited: nothing is left to do.
        } catch (const std::exception& error) {
            log::logger().error(name + " failed: " + error.what());
        } catch (...) {
            log::logger().error(name + " failed");
        }
    }(std::move(task), std::move(what));
}

}  // namespace drevik::runtime
