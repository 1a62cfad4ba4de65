#pragma once

#include <QIcon>

#include "app/TrayLook.h"

namespace drevik::app {

// The application's icon at every drawn size, from the program's resources.
QIcon applicationIcon();
// The tray's drawing for a tone, rendered at the sizes trays ask for.
QIcon trayIcon(TrayTone tone);

}  // namespace drevik::app
