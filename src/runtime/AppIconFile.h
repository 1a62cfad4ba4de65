#pragma once

#include <QString>

namespace drevik::runtime {

// The application's icon as a file, for programs that cannot read the client's own resources (a
// notification server): the theme PNG of the prefix the executable is installed in
// (<prefix>/bin/../share/icons/hicolor/256x256/apps/<id>.png), else the copy the build puts
// beside the executable (<id>.png). Empty when neither exists.
QString appIconFile(const QString& executableDirectory);

}  // namespace drevik::runtime
