#pragma once

#include <QString>

namespace drevik::providers {

// What the state objects may ask of the root view without touching a widget: the message bar
// at the bottom of the window, and closing whatever is open above the root page.
class RootView {
public:
    virtual ~RootView() = default;

    // The transient message bar with an "OK" action; a new message replaces the one showing.
    virtual void showAlert(const QString& text) = 0;
    // Closes every dialog and page above the root page.
    virtual void closeDialogsAboveRoot() = 0;
};

}  // namespace drevik::providers
