#pragma once

#include <memory>
#include <string>

#include "link/core/Dispatcher.h"
#include "link/core/PipeBackend.h"
#include "link/core/RPCTransport.h"

namespace drevik::link {

// The transport over two pipe ends, one background thread each: the service's transmit pipe
// (base + "_tx", read) and its receive pipe (base + "_rx", written). The threads report by
// messages posted to the UI thread, where lines are split and handed to the receivers.
class RPCTransportPipes : public RPCTransport {
public:
    RPCTransportPipes(Dispatcher& dispatcher, std::string basePath,
                      std::shared_ptr<PipeBackend> backend, std::string logName);
    ~RPCTransportPipes() override;

    void start(StartCallback done) override;
    void send(std::string line) override;
    ReceiverId onReceive(Receiver receiver) override;
    void removeReceiver(ReceiverId id) override;
    void onDisconnectFromServer(std::function<void()> handler) override;
    void stop() override;

private:
    class State;
    std::shared_ptr<State> state_;
};

// Windows named pipes.
class RPCTransportWindows final : public RPCTransportPipes {
public:
    RPCTransportWindows(Dispatcher& dispatcher, std::string basePath);
};

// Unix domain sockets with the same names, threads and messages.
class RPCTransportPosix final : public RPCTransportPipes {
public:
    RPCTransportPosix(Dispatcher& dispatcher, std::string basePath);
};

// The transport of the running platform on the given endpoint base.
std::unique_ptr<RPCTransport> createPlatformTransport(Dispatcher& dispatcher, std::string basePath);

}  // namespace drevik::link
