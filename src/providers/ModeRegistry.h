#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "providers/AppRoute.h"
#include "providers/ModeEntry.h"

namespace drevik::providers {

// The application's modes, in side-bar order, filled once by the composition root. Every place
// that maps a mode, a page or a controller onto another reads it; an entry keeps its address
// for the registry's life, so a page or a controller may hold on to its own.
class ModeRegistry {
public:
    ModeRegistry();
    ~ModeRegistry();

    // Hands the entry's controller its mode.
    void add(ModeEntry entry);

    const std::deque<ModeEntry>& entries() const { return entries_; }
    // None when no registered mode has that mode, or the route is no mode's page.
    const ModeEntry* forMode(models::ApplicationMode mode) const;
    const ModeEntry* forRoute(const AppRoute& route) const;
    // The first mode: where a signed-in user lands while no route runs.
    const ModeEntry& home() const;

    // Keeps the controller of a mode that no app-wide object needs by name, so that adding such
    // a mode touches only the composition root. It lives until `destroyKept`.
    template <class Controller>
    Controller& keep(std::unique_ptr<Controller> controller) {
        Controller& kept = *controller;
        kept_.push_back(std::move(controller));
        return kept;
    }
    // The kept controllers go, before the app-wide objects they may reach.
    void destroyKept();

private:
    std::deque<ModeEntry> entries_;
    std::vector<std::unique_ptr<ModeController>> kept_;
};

}  // namespace drevik::providers
