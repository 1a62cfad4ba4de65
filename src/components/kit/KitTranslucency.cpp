/*
 * Tells whether windows may have see-through parts. Under X11 that takes a running compositor,
 * which is looked up over the application's own connection; on other platforms, and in builds
 * without xcb support, the answer is yes without a check.
 */
#include "components/kit/KitTranslucency.h"

#include <QGuiApplication>

#ifdef DREVIK_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#endif

namespace drevik::components {

namespace {

#ifdef DREVIK_HAS_XCB
// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool x11CompositorRunning() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return false;
    }
    // The screen number follows the last dot after the colon: ":0.1" gives 1 and ":0" keeps 0. In
    // "host.lan:0" the dot comes before the colon, so it is part of the host name and is ignored.
    int screen = 0;
    if (const char* display = std::getenv("DISPLAY")) {
        const std::string name(display);
        const auto dot = name.rfind('.');
        const auto colon = name.rfind(':');
        if (dot != std::string::npos && colon != std::string::npos && dot > colon) {
            screen = std::atoi(name.c_str() + dot + 1);
        }
    }
    const std::string atomName = "_NET_WM_CM_S" + std::to_string(screen);
    // Waits for the server's answer. The 0 in the request creates the atom if it does not exist,
    // so a missing compositor shows up below as a selection without an owner.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(atomName.size()), atomName.c_str()),
        nullptr);
    if (!atom) {
        return false;
    }
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool running = owner && owner->owner != XCB_NONE;
    // The caller owns xcb replies and frees them with free(), which also accepts the null left by
    // a failed owner query.
    std::free(owner);
    std::free(atom);
    return running;
}
#endif

}  // namespace

bool translucentWindowsAvailable() {
#ifdef DREVIK_HAS_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Asked once: a compositor started later still finds square corners until a restart.
        static const bool running = x11CompositorRunning();
        return running;
    }
#endif
    return true;
}

}  // namespace drevik::components
