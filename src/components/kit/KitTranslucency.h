#pragma once

namespace drevik::components {

// Whether top-level windows can show the desktop through their transparent pixels. Under X11
// that needs a compositing manager; without one those pixels come out black, so rounded popups
// cut their corners with a mask instead.
bool translucentWindowsAvailable();

}  // namespace drevik::components
