#pragma once

#include <QCoreApplication>

namespace drevik::sim {

// The service's application object. A handler that fails on a stored value of an unexpected
// shape (a hand-edited state file) must not end the service for every client: the failure is
// logged and the event loop carries on. Requests have their own net in the procedure router, so
// each is still answered.
class SimApplication : public QCoreApplication {
public:
    SimApplication(int& argc, char** argv) : QCoreApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace drevik::sim
