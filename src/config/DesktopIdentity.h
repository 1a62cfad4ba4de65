#pragma once

// How the desktop knows the client. Fixed for every installation.
namespace drevik::config {

// The installed desktop entry is <id>.desktop, the theme icon <id>, the AppStream component <id>.
// Notifications name the entry so the desktop can show its name and icon and group them.
inline constexpr const char* kDesktopId = "net.drevik.orlu";

}  // namespace drevik::config
