#pragma once

#include <QUrl>

#include <QCoro/QCoroTask>

namespace drevik::runtime {

// Hands an address to the desktop's handler for its scheme and reports whether one took it.
// Windows and macOS answer through QDesktopServices. On Linux and the other XDG desktops the
// address goes to xdg-open, whose exit status tells whether a handler exists (QDesktopServices
// there only reports that xdg-open was started); the answer comes when xdg-open returns, which
// on some desktops is when the launched program ends.
class UrlOpener {
public:
    static QCoro::Task<bool> open(QUrl url);
};

}  // namespace drevik::runtime
