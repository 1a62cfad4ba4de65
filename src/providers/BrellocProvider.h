#pragma once

#include <QObject>

#include "providers/ModeController.h"

namespace drevik::providers {

class AppContext;

// The controller of the gateway page. For now only the shell's side of it: it hears the route
// events of its mode and notifies. The stored record, data sources and start and stop grow here
// with the page. It keeps its state across reboots.
class BrellocProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    explicit BrellocProvider(AppContext& context, QObject* parent = nullptr);

    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    QCoro::Task<void> refreshOnce() override;

signals:
    void changed();
};

}  // namespace drevik::providers
