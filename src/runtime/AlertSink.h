#pragma once

#include <QString>

class QWidget;

namespace drevik::runtime {

// Where a transient message bar is shown for a view; the app supplies it (the window's message
// bar with its "OK" action, a new message replacing the one showing).
class AlertSink {
public:
    virtual ~AlertSink() = default;
    virtual void showAlert(QWidget* view, const QString& text) = 0;
};

}  // namespace drevik::runtime
