#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <string>

#include "link/OneShot.h"
#include "link/QtDispatcher.h"
#include "link/core/EnvelopeReader.h"
#include "link/core/EventChannelDesktop.h"
#include "link/core/MethodAnswer.h"
#include "link/core/MethodChannelDesktop.h"
#include "link/core/RPCTransport.h"

namespace drevik::link {

// One connection to the service: a transport and its two channels, awaited from the UI thread.
// A new connection is a new ServiceLink; a stopped one is not restarted.
class ServiceLink : public QObject {
    Q_OBJECT
public:
    using TransportFactory =
        std::function<std::unique_ptr<RPCTransport>(Dispatcher&, std::string basePath)>;

    explicit ServiceLink(std::string basePath, QObject* parent = nullptr);
    ServiceLink(std::string basePath, TransportFactory factory, QObject* parent = nullptr);
    // Stops the transport; calls still waiting fail with LinkClosedError.
    ~ServiceLink() override;

    // Begins opening both endpoints without waiting; start() awaits the same opening. The opening
    // runs on the pipe threads (with its retries and any pause before ready), so a caller can
    // spend that time on other work.
    void open();
    // Opens both endpoints (unless open() began it) and waits until they are ready. Throws
    // RPCTransportConnectError.
    QCoro::Task<void> start();
    // Sends one request and waits for its answer; the service answers every request once, so
    // there is no time-out. Throws LinkClosedError when the link ends first.
    QCoro::Task<MethodAnswer> call(std::string procedure, Json data);
    // A stop the client asks for: no linkLost.
    void stop();
    bool isStarted() const { return started_; }
    std::size_t pendingCalls() const { return methods_ ? methods_->pendingCount() : 0; }

signals:
    void eventReceived(const drevik::link::Json& body);
    // Once, when the service closed its end; emitted from the event loop.
    void linkLost();

private:
    void dropChannels();

    std::string basePath_;
    QtDispatcher dispatcher_;
    std::unique_ptr<RPCTransport> transport_;
    std::unique_ptr<EnvelopeReader> reader_;
    std::unique_ptr<MethodChannelDesktop> methods_;
    std::unique_ptr<EventChannelDesktop> events_;
    std::optional<OneShot<bool>> opening_;
    bool started_ = false;
    bool stopped_ = false;
};

}  // namespace drevik::link

Q_DECLARE_METATYPE(drevik::link::Json)
