#pragma once

#include <QByteArray>
#include <QObject>

#include <QCoro/QCoroTask>

#include "drevikctl/CtlAnswer.h"
#include "drevikctl/CtlRequest.h"
#include "drevikctl/ServiceCommands.h"
#include "drevikctl/StatusSnapshot.h"
#include "runtime/Epoch.h"
#include "runtime/SingleInstance.h"

namespace drevik::providers {
class AppContext;
}

namespace drevik::app {

// Carries out drevikctl's commands in the running window. The status is the window's own state;
// connect and disconnect go through the access controller, gateway start and stop through the
// gateway controller, the rules' list, starts, stops and imports through the platform controller,
// a service's start and stop through the services controller, the hops through the access
// controller, sign-in and sign-out as the sign-in card and the top bar do them, so the window
// shows them; the other commands change nothing a page shows and run over the window's link with
// the tool's own runner.
class ControlChannel : public QObject {
    Q_OBJECT
public:
    explicit ControlChannel(providers::AppContext& context, QObject* parent = nullptr);

    // A request line from the instance endpoint, answered through `reply`.
    void handle(const QByteArray& request, runtime::SingleInstance::CommandReply reply);
    // One command that answers once (the bus interface's methods come this way too).
    QCoro::Task<ctl::CtlAnswer> answer(const ctl::CtlRequest& request);
    // What `status` reports, from the window's own state.
    ctl::StatusSnapshot snapshot() const;

signals:
    // The state snapshot() reads may have changed.
    void stateChanged();

private:
    QCoro::Task<void> serve(ctl::CtlRequest request, runtime::SingleInstance::CommandReply reply);
    QCoro::Task<ctl::CtlAnswer> connectAccess(const ctl::CtlRequest& request);
    QCoro::Task<ctl::CtlAnswer> disconnectAll(const ctl::CtlRequest& request);
    QCoro::Task<ctl::CtlAnswer> switchGateway(const ctl::CtlRequest& request);
    // The rules' commands through the platform controller, so its page shows them at once.
    QCoro::Task<ctl::CtlAnswer> throughPlatform(const ctl::CtlRequest& request);
    // A service's start and stop through the services controller.
    QCoro::Task<ctl::CtlAnswer> throughServices(const ctl::CtlRequest& request);
    // The access route's hops as the access controller holds them, and a change stored through it.
    QCoro::Task<ctl::CtlAnswer> throughAccess(const ctl::CtlRequest& request);
    // Sign-in with a token and sign-out, as the window's own do them.
    QCoro::Task<ctl::CtlAnswer> throughAuth(const ctl::CtlRequest& request);
    // The window says why, as it would after a press of its own button; the tool is told too.
    ctl::CtlAnswer refusedInWindow(const QString& alert) const;
    QCoro::Task<void> listen(const ctl::CtlRequest& request,
                             runtime::SingleInstance::CommandReply reply);
    bool signedIn() const;

    providers::AppContext& context_;
    ctl::ServiceCommands commands_;
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::app
