/*
 * Holds the modes in the order they were added and finds them by a linear search on the mode,
 * which add keeps unique. Looking up a route goes through its mode, and home relies on the order,
 * since the first entry added is the one it returns.
 */
#include "providers/ModeRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "providers/ModeController.h"

namespace drevik::providers {

ModeRegistry::ModeRegistry() = default;
ModeRegistry::~ModeRegistry() = default;

void ModeRegistry::add(ModeEntry entry) {
    if (!entry.controller || forMode(entry.mode)) {
        throw std::logic_error("a mode is registered once, with its controller");
    }
    // Set only after the check above, so a rejected entry leaves its controller's mode as it was.
    entry.controller->mode_ = entry.mode;
    entries_.push_back(std::move(entry));
}

const ModeEntry* ModeRegistry::forMode(models::ApplicationMode mode) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [mode](const ModeEntry& entry) { return entry.mode == mode; });
    return found == entries_.end() ? nullptr : &*found;
}

const ModeEntry* ModeRegistry::forRoute(const AppRoute& route) const {
    const auto mode = route.mode();
    return mode ? forMode(*mode) : nullptr;
}

void ModeRegistry::destroyKept() {
    // Their entries would point at nothing.
    std::erase_if(entries_, [this](const ModeEntry& entry) {
        return std::any_of(kept_.begin(), kept_.end(),
                           [&entry](const auto& kept) { return kept.get() == entry.controller; });
    });
    // Cleared last: the entries above are matched by comparing their controller with the pointers
    // still held in kept_.
    kept_.clear();
}

const ModeEntry& ModeRegistry::home() const {
    if (entries_.empty()) {
        throw std::logic_error("the modes are registered before the boot");
    }
    return entries_.front();
}

}  // namespace drevik::providers
