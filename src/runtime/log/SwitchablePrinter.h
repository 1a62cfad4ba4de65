#pragma once

#include <memory>
#include <mutex>

#include "runtime/log/SimplePrinter.h"

namespace drevik::log {

// Holds the current printer and lets it be replaced while other threads log.
class SwitchablePrinter {
public:
    explicit SwitchablePrinter(std::shared_ptr<const SimplePrinter> printer)
        : printer_(std::move(printer)) {}

    std::shared_ptr<const SimplePrinter> current() const {
        std::lock_guard lock(mutex_);
        return printer_;
    }
    void replace(std::shared_ptr<const SimplePrinter> printer) {
        std::lock_guard lock(mutex_);
        printer_ = std::move(printer);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const SimplePrinter> printer_;
};

}  // namespace drevik::log
