/*
 * Runs one reading and one writing thread over a pair of endpoints and turns their reports into
 * calls to the client's callbacks. Thread messages are posted through the dispatcher to a shared
 * state object, which goes from created through starting to ready and ends in stopped, from which
 * it cannot be started again. Received text passes through a line splitter, and finished lines go
 * to the registered receivers. The phase, counters and receiver list have no lock, so they must be
 * touched only on the thread that runs the posted steps.
 */
#include "link/core/RPCTransportPipes.h"

#include <utility>
#include <vector>

#include "link/core/LineSplitter.h"
#include "link/core/ReadPipeThread.h"
#include "link/core/WritePipeThread.h"
#include "runtime/log/Logger.h"

#ifdef _WIN32
#include "link/core/WindowsPipeBackend.h"
#else
#include "link/core/PosixPipeBackend.h"
#endif

namespace drevik::link {

// Holds everything behind the transport. It is owned by shared_ptr so that a posted step can
// notice that it is gone, and so that a method can keep it alive while a callback destroys the
// transport.
class RPCTransportPipes::State : public std::enable_shared_from_this<State> {
public:
    enum class Phase { created, starting, ready, stopped };

    State(Dispatcher& dispatcher, std::string basePath, std::shared_ptr<PipeBackend> backend,
          std::string logName)
        : dispatcher_(dispatcher),
          basePath_(std::move(basePath)),
          backend_(std::move(backend)),
          logName_(std::move(logName)) {}

    // The threads must be joined before the members go, since their message closures use this
    // object's dispatcher reference through a raw this.
    ~State() { stopThreads(); }

    void start(StartCallback done) {
        // Refuses every phase but created, so a transport that was stopped, even before its first
        // start, cannot be started either. The error goes to the new callback; a pending first one
        // is untouched.
        if (phase_ != Phase::created) {
            done(RPCTransportConnectError(logName_ + " cannot be started twice"));
            return;
        }
        phase_ = Phase::starting;
        // Stored before the threads run, so that their first reports find a callback to finish.
        startCallback_ = std::move(done);
        reader_ = std::make_unique<ReadPipeThread>(backend_);
        writer_ = std::make_unique<WritePipeThread>(backend_);
        reader_->start(basePath_ + "_tx", messagesFor(0));
        writer_->start(basePath_ + "_rx", messagesFor(1));
    }

    void send(std::string line) {
        if (phase_ != Phase::ready || !writer_) {
            log::logger().debug(logName_ + ": no sendingThread, ignoring send");
            return;
        }
        writer_->send(std::move(line));
    }

    ReceiverId addReceiver(Receiver receiver) {
        const ReceiverId id = nextReceiverId_++;
        receivers_.emplace_back(id, std::move(receiver));
        return id;
    }

    void removeReceiver(ReceiverId id) {
        std::erase_if(receivers_, [id](const auto& entry) { return entry.first == id; });
    }

    void setDisconnectHandler(std::function<void()> handler) {
        disconnectHandler_ = std::move(handler);
    }

    // Ends the link at the client's wish, without calling the disconnect handler. A start still
    // under way gets its callback with an error, so the caller is not left waiting. The phase is
    // set before that callback runs, so whatever it calls already sees a stopped transport.
    void stopByClient() {
        receivers_.clear();
        clientStopped_ = true;
        const bool wasStarting = phase_ == Phase::starting;
        stopThreads();
        phase_ = Phase::stopped;
        if (wasStarting) {
            finishStart(RPCTransportConnectError(logName_ + " stopped before it was ready"));
        }
    }

private:
    // Builds the callbacks for one pipe thread; index 0 is the reader and 1 the writer. Each
    // callback except error only posts a step, so the state is changed in the posted step and not
    // on the pipe thread. weak_from_this needs an owning shared_ptr, so this cannot be called from
    // the constructor.
    PipeThread::Messages messagesFor(int index) {
        std::weak_ptr<State> weak = weak_from_this();
        auto onUi = [this, weak](auto step) {
            dispatcher_.post([weak, step = std::move(step)]() mutable {
                // A step still queued when the state has been destroyed does nothing. The weak
                // pointer also keeps queued steps from prolonging the state's life.
                if (auto self = weak.lock()) {
                    step(*self);
                }
            });
        };
        PipeThread::Messages messages;
        messages.started = [onUi, index](PipeBackend::Handle h) {
            onUi([index, h](State& s) { s.onStarted(index, h); });
        };
        // A failed open is reported through "started" with no handle; it is not a lost link.
        messages.error = [] {};
        messages.ready = [onUi, index](PipeBackend::Handle h) {
            onUi([index, h](State& s) { s.onReady(index, h); });
        };
        messages.recv = [onUi](std::string chunk) {
            onUi([chunk = std::move(chunk)](State& s) { s.onChunk(chunk); });
        };
        messages.stop = [onUi] { onUi([](State& s) { s.onThreadStopped(); }); };
        return messages;
    }

    void onStarted(int index, PipeBackend::Handle handle) {
        // A report posted before a stop can arrive after it and must not revive the start.
        if (phase_ != Phase::starting) {
            return;
        }
        started_[index] = handle;
        // Waits for both reports, even when the first is a failure, and only then judges the two
        // handles together.
        if (++startedCount_ < 2) {
            return;
        }
        log::logger().debug(logName_ + ": Started");
        if (started_[0] == PipeBackend::kInvalidHandle ||
            started_[1] == PipeBackend::kInvalidHandle) {
            stopThreads();
            phase_ = Phase::stopped;
            finishStart(RPCTransportConnectError("Cannot open the service endpoints at " +
                                                 basePath_ + "_tx / _rx"));
        }
    }

    void onReady(int index, PipeBackend::Handle handle) {
        if (phase_ != Phase::starting) {
            return;
        }
        // Ready needs both threads. In the order started 0, ready 0, started 1, ready 1, the first
        // ready leaves the count at 1 and returns; the last brings both counts to 2 and completes
        // the start.
        if (++readyCount_ < 2 || startedCount_ < 2) {
            return;
        }
        log::logger().debug(logName_ + ": Ready");
        phase_ = Phase::ready;
        finishStart(std::nullopt);
    }

    void onChunk(const std::string& chunk) {
        if (phase_ == Phase::stopped) {
            return;
        }
        const auto self = shared_from_this();  // a receiver may drop the transport
        std::vector<std::string> lines = splitter_.push(chunk);
        // Checked before any line is delivered, so a chunk that overflows the splitter delivers
        // none of its lines.
        if (splitter_.overflowed()) {
            // The lines that ended before it are from a service that has since broken; the
            // caller's reboot asks again for what it needs.
            onLineOverflow();
            return;
        }
        for (std::string& line : lines) {
            if (receivers_.empty()) {
                log::logger().error(logName_ + ": onReceive is not yet called");
                continue;
            }
            // Receivers may add or remove receivers, or stop the transport, while we call them.
            const auto snapshot = receivers_;
            for (const auto& [id, receiver] : snapshot) {
                // An earlier receiver may have stopped the transport; the remaining receivers and
                // lines are then dropped.
                if (phase_ == Phase::stopped) {
                    return;
                }
                // The snapshot still holds receivers removed during this line, so each is looked
                // up again before its call. One added during the line is not in the snapshot and
                // first sees the next line.
                if (isRegistered(id)) {
                    receiver(line);
                }
            }
        }
    }

    // A line that never ends is a broken service: the link is dropped as though the service had
    // closed it, so the client reconnects afresh.
    void onLineOverflow() {
        log::logger().error(logName_ + ": a line from the service passed " +
                            std::to_string(splitter_.maxLineBytes() / (1024 * 1024)) +
                            " MiB without ending; dropping the link");
        onThreadStopped();
    }

    // Handles a thread that ended by itself and, through onLineOverflow, a line that is too long.
    // When both threads report their end, the first report does the work and the second finds the
    // phase stopped. A loss during the start goes to the start callback, a later one to the
    // disconnect handler, never to both.
    void onThreadStopped() {
        if (phase_ == Phase::stopped) {
            return;
        }
        const bool wasStarting = phase_ == Phase::starting;
        log::logger().debug(logName_ + ": Stopping...");
        stopThreads();
        phase_ = Phase::stopped;
        log::logger().debug(logName_ + ": Stopped I/O threads");
        if (wasStarting) {
            finishStart(RPCTransportConnectError("The service closed its endpoints at start"));
            return;
        }
        if (clientStopped_) {
            return;
        }
        if (!disconnectHandler_) {
            log::logger().error(logName_ + ": onDisconnectFromServer is not yet called");
            return;
        }
        const auto self = shared_from_this();
        // Called through a copy, because the handler may register another one or destroy the
        // transport, which would replace the function object while it runs.
        auto handler = disconnectHandler_;
        handler();
    }

    bool isRegistered(ReceiverId id) const {
        for (const auto& entry : receivers_) {
            if (entry.first == id) {
                return true;
            }
        }
        return false;
    }

    // Blocks until both threads have ended. The pointers are null before start. The threads are
    // not reset here, so after a stop the destructor calls stopAndJoin on them again.
    void stopThreads() {
        if (reader_) {
            reader_->stopAndJoin();
        }
        if (writer_) {
            writer_->stopAndJoin();
        }
    }

    void finishStart(std::optional<RPCTransportConnectError> error) {
        // Taking the callback out first makes it run at most once, even if it calls stop itself.
        if (auto done = std::exchange(startCallback_, nullptr)) {
            const auto self = shared_from_this();
            done(std::move(error));
        }
    }

    Dispatcher& dispatcher_;
    std::string basePath_;
    std::shared_ptr<PipeBackend> backend_;
    std::string logName_;
    Phase phase_ = Phase::created;
    StartCallback startCallback_;
    std::unique_ptr<ReadPipeThread> reader_;
    std::unique_ptr<WritePipeThread> writer_;
    // Indexed like messagesFor: 0 for the reader's pipe, 1 for the writer's.
    PipeBackend::Handle started_[2] = {PipeBackend::kInvalidHandle, PipeBackend::kInvalidHandle};
    int startedCount_ = 0;
    int readyCount_ = 0;
    bool clientStopped_ = false;
    LineSplitter splitter_;
    std::vector<std::pair<ReceiverId, Receiver>> receivers_;
    // Ids count up and are not reused, so a removed id cannot come to mean a later receiver.
    ReceiverId nextReceiverId_ = 1;
    std::function<void()> disconnectHandler_;
};

RPCTransportPipes::RPCTransportPipes(Dispatcher& dispatcher, std::string basePath,
                                     std::shared_ptr<PipeBackend> backend, std::string logName)
    : state_(std::make_shared<State>(dispatcher, std::move(basePath), std::move(backend),
                                     std::move(logName))) {}

RPCTransportPipes::~RPCTransportPipes() {
    // Cleared first, so the owner's handler cannot run once destruction has begun. A start still
    // pending does get its callback, with an error, from the next line.
    state_->setDisconnectHandler(nullptr);
    state_->stopByClient();
}

void RPCTransportPipes::start(StartCallback done) {
    state_->start(std::move(done));
}
void RPCTransportPipes::send(std::string line) {
    state_->send(std::move(line));
}
RPCTransport::ReceiverId RPCTransportPipes::onReceive(Receiver receiver) {
    return state_->addReceiver(std::move(receiver));
}
void RPCTransportPipes::removeReceiver(ReceiverId id) {
    state_->removeReceiver(id);
}
void RPCTransportPipes::onDisconnectFromServer(std::function<void()> handler) {
    state_->setDisconnectHandler(std::move(handler));
}
void RPCTransportPipes::stop() {
    state_->stopByClient();
}

#ifdef _WIN32
RPCTransportWindows::RPCTransportWindows(Dispatcher& dispatcher, std::string basePath)
    : RPCTransportPipes(dispatcher, std::move(basePath), std::make_shared<WindowsPipeBackend>(),
                        "RPCTransportWindows") {}

std::unique_ptr<RPCTransport> createPlatformTransport(Dispatcher& dispatcher,
                                                      std::string basePath) {
    return std::make_unique<RPCTransportWindows>(dispatcher, std::move(basePath));
}
#else
RPCTransportPosix::RPCTransportPosix(Dispatcher& dispatcher, std::string basePath)
    : RPCTransportPipes(dispatcher, std::move(basePath), std::make_shared<PosixPipeBackend>(),
                        "RPCTransportPosix") {}

std::unique_ptr<RPCTransport> createPlatformTransport(Dispatcher& dispatcher,
                                                      std::string basePath) {
    return std::make_unique<RPCTransportPosix>(dispatcher, std::move(basePath));
}
#endif

}  // namespace drevik::link
