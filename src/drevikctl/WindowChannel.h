#pragma once

#include <QString>

#include <functional>

#include "drevikctl/CtlAnswer.h"
#include "drevikctl/CtlRequest.h"

namespace drevik::ctl {

// Hands a command to the client window that runs for the same service endpoint, over the
// endpoint its later starts use. The service takes one client at a time, so while a window runs
// the tool opens no link of its own: the window carries the command out and shows it.
class WindowChannel {
public:
    enum class Reach {
        // No window listens: the tool may talk to the service itself.
        noWindow,
        // The window carried the command out; the answer is its.
        answered,
        // A window listens but cannot be used (another user's, or it did not answer).
        refused,
    };
    struct Result {
        Reach reach = Reach::noWindow;
        CtlAnswer answer;
    };

    // Blocks until the window's last answer line; `print` gets the lines before it as they come
    // (status --listen).
    static Result forward(const CtlRequest& request,
                          const std::function<void(const QString&)>& print);
};

}  // namespace drevik::ctl
