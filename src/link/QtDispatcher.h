#pragma once

#include <QObject>

#include "link/core/Dispatcher.h"

namespace drevik::link {

// Runs pipe-thread steps on the thread of this object (the UI thread), in posting order.
class QtDispatcher final : public QObject, public Dispatcher {
    Q_OBJECT
public:
    using QObject::QObject;
    void post(std::function<void()> step) override;
};

}  // namespace drevik::link
