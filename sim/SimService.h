#pragma once

#include <QObject>

#include "sim/ProcedureRouter.h"
#include "sim/SimEndpoints.h"
#include "sim/SimOptions.h"

namespace drevik::sim {

// The simulated service: reads request lines from the current client, answers each exactly once
// through the procedure router, and pushes events.
class SimService : public QObject {
    Q_OBJECT
public:
    explicit SimService(SimOptions options, QObject* parent = nullptr);

    bool start(QString& reason);
    // Sends an event envelope (type "event", a fresh reqId) with this body to the current client.
    void pushEvent(const Json& body);
    void disconnectClient() { endpoints_.disconnectClient(); }
    ProcedureRouter& router() { return router_; }
    const SimOptions& options() const { return options_; }

private:
    void handleLine(const std::string& line);
    void registerBuiltins();

    SimOptions options_;
    SimEndpoints endpoints_;
    ProcedureRouter router_;
};

}  // namespace drevik::sim
