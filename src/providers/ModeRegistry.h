#pragma once

#include <vector>

#include "providers/ModeEntry.h"

namespace drevik::providers {

// The application's modes, in side-bar order, filled once by the composition root. Every place
// that maps a mode, a page or a controller onto another reads it.
class ModeRegistry {
public:
    void add(ModeEntry entry);

    const std::vector<ModeEntry>& entries() const { return entries_; }
    // None when no registered mode has that mode or page.
    const ModeEntry* forMode(models::ApplicationMode mode) const;
    const ModeEntry* forRoute(AppRoute route) const;

private:
    std::vector<ModeEntry> entries_;
};

}  // namespace drevik::providers
