#pragma once

namespace drevik::runtime {
class AlertSink;
}
class QWidget;

namespace drevik::screens {

// The message bar of the window that holds `view`; a window without one gets one.
runtime::AlertSink& alertsFor(QWidget* view);

}  // namespace drevik::screens
