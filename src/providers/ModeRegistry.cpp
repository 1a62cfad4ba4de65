#include "providers/ModeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace drevik::providers {

void ModeRegistry::add(ModeEntry entry) {
    if (!entry.controller || forMode(entry.mode) || forRoute(entry.route)) {
        throw std::logic_error("a mode is registered once, with its controller");
    }
    entries_.push_back(std::move(entry));
}

const ModeEntry* ModeRegistry::forMode(models::ApplicationMode mode) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [mode](const ModeEntry& entry) { return entry.mode == mode; });
    return found == entries_.end() ? nullptr : &*found;
}

const ModeEntry* ModeRegistry::forRoute(AppRoute route) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(),
                     [route](const ModeEntry& entry) { return entry.route == route; });
    return found == entries_.end() ? nullptr : &*found;
}

}  // namespace drevik::providers
