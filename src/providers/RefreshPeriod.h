#pragma once

#include <QString>

#include <chrono>

namespace drevik::providers {

// How often pages refresh their node and service lists, from the user's choice: "Off" is zero,
// "Auto" 30 seconds, "<n>s" and "<n>m" seconds and minutes up to kLongestRefreshPeriod; anything
// else is zero, which means the pages load once and then not again.
std::chrono::seconds refreshPeriodFromText(const QString& text);

inline constexpr std::chrono::seconds kAutoRefreshPeriod{30};
// The longest period a timer holds (its interval is an int of milliseconds); longer texts are
// refused like unreadable ones.
inline constexpr std::chrono::seconds kLongestRefreshPeriod{2'147'483};

}  // namespace drevik::providers
