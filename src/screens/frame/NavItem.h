#pragma once

#include <QString>

#include "providers/AppRoute.h"

namespace drevik::screens {

// One side-bar entry: the page it shows, its label, the picture of its icon, and whether a route
// of its mode runs.
struct NavItem {
    providers::AppRoute route = providers::ShellPage::auditLogs;
    QString label;
    QString icon;
    bool isActive = false;

    bool operator==(const NavItem&) const = default;
};

}  // namespace drevik::screens
