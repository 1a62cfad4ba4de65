#pragma once

#include "runtime/AlertSink.h"

namespace drevik::providers {

// What the state objects may ask of the root view without touching a widget: the message bar
// at the bottom of the window (the alert path every view and controller uses), and closing
// whatever is open above the root page.
class RootView : public runtime::AlertSink {
public:
    // Closes every dialog and page above the root page.
    virtual void closeDialogsAboveRoot() = 0;
};

}  // namespace drevik::providers
