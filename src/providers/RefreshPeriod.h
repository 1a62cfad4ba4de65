#pragma once

#include <QString>

#include <chrono>

namespace drevik::providers {

// How often pages refresh their node and service lists, from the user's choice: "Off" is zero,
// "Auto" 30 seconds, "<n>s" and "<n>m" seconds and minutes; anything else is zero, which means
// the pages load once and then not again.
std::chrono::seconds refreshPeriodFromText(const QString& text);

inline constexpr std::chrono::seconds kAutoRefreshPeriod{30};

}  // namespace drevik::providers
