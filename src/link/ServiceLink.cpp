/*
 * Joins a transport, a line reader and two channels into one link, turning their callbacks into
 * awaitable calls and Qt signals. The constructor wires the parts, open() starts the transport,
 * start() waits for that opening, and call() awaits the answer its callback delivers. The stopped_
 * flag is shared by all the ways a link ends: it refuses new calls and keeps linkLost from being
 * emitted twice or after a requested stop.
 */
#include "link/ServiceLink.h"

#include <QPointer>

#include "link/LinkClosedError.h"
#include "link/core/RPCTransportPipes.h"

namespace drevik::link {

ServiceLink::ServiceLink(std::string basePath, QObject* parent)
    : ServiceLink(std::move(basePath), &createPlatformTransport, parent) {}

ServiceLink::ServiceLink(std::string basePath, TransportFactory factory, QObject* parent)
    : QObject(parent), basePath_(std::move(basePath)) {
    transport_ = factory(dispatcher_, basePath_);
    // Both channels listen before the transport starts, so that no line goes unheard.
    reader_ = std::make_unique<EnvelopeReader>(*transport_, dispatcher_);
    methods_ = std::make_unique<MethodChannelDesktop>(*transport_, *reader_);
    events_ = std::make_unique<EventChannelDesktop>(*transport_, *reader_);
    events_->listen([this](const Json& body) { emit eventReceived(body); },
                    [this] {
                        // The flag is already set when stop() or the destructor began the closing,
                        // so this callback then reports nothing.
                        if (stopped_) {
                            return;
                        }
                        stopped_ = true;
                        // Queued, so that slots run after this callback has returned: a slot that
                        // stops or deletes the link would otherwise destroy the channel that is
                        // still calling it.
                        QMetaObject::invokeMethod(this, &ServiceLink::linkLost,
                                                  Qt::QueuedConnection);
                    });
}

ServiceLink::~ServiceLink() {
    stopped_ = true;
    dropChannels();
    transport_.reset();
}

// The channels were built on the reader, so they must go before it; the reader in turn uses the
// transport, which therefore outlives this call.
void ServiceLink::dropChannels() {
    // The channels complete their pending calls with an error as they go.
    events_.reset();
    methods_.reset();
    // Lines still waiting to be read belong to the link that is going.
    reader_.reset();
}

void ServiceLink::open() {
    if (opening_) {
        return;
    }
    OneShot<bool> ready;
    // Copies of a OneShot share one outcome: the callback settles its captured copy while start()
    // awaits another. The callback does not capture the link, so it may run after the link is
    // gone.
    opening_ = ready;
    transport_->start([ready](std::optional<RPCTransportConnectError> error) {
        if (error) {
            ready.fail(std::make_exception_ptr(*error));
        } else {
            ready.complete(true);
        }
    });
}

QCoro::Task<void> ServiceLink::start() {
    open();
    // This copy and the QPointer live in the coroutine's frame. The link may be deleted during the
    // wait, so no member may be touched after it until self is checked.
    const OneShot<bool> ready = *opening_;
    QPointer<ServiceLink> self(this);
    co_await ready;
    if (!self) {
        throw LinkClosedError("The link was discarded while it started");
    }
    started_ = true;
}

QCoro::Task<MethodAnswer> ServiceLink::call(std::string procedure, Json data) {
    // After stop() methods_ is null; after the service closed its end the channel still exists and
    // stopped_ alone refuses the call.
    if (!methods_ || stopped_) {
        throw LinkClosedError("The link to the service is closed");
    }
    OneShot<MethodAnswer> answer;
    methods_->invokeMethod(procedure, std::move(data),
                           [answer](std::optional<MethodAnswer> result, std::string error) {
                               if (result) {
                                   answer.complete(std::move(*result));
                               } else {
                                   answer.fail(std::make_exception_ptr(LinkClosedError(error)));
                               }
                           });
    co_return co_await answer;
}

void ServiceLink::stop() {
    // Set before the transport stops, so that the closing it causes is not taken for a lost link.
    stopped_ = true;
    transport_->stop();
    dropChannels();
}

}  // namespace drevik::link
