#pragma once

#include <QString>

namespace drevik::runtime {

// The one way anything shows a transient message: the window's message bar with its "OK"
// action, a new message replacing the one showing. The application supplies it.
class AlertSink {
public:
    virtual ~AlertSink() = default;
    virtual void showAlert(const QString& text) = 0;
};

}  // namespace drevik::runtime
