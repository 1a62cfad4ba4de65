#include "link/core/ReadPipeThread.h"

#include <vector>

#include "config/BuildConfig.h"
#include "link/core/Utf16LeCodec.h"
#include "runtime/log/Logger.h"

namespace drevik::link {

void ReadPipeThread::loop(PipeBackend::Handle handle) {
    Utf16LeCodec codec;
    std::vector<std::uint8_t> buffer;
    while (!stopRequested()) {
        const config::PipeTuning tuning = config::pipeTuning();
        if (buffer.size() != tuning.readSize) {
            buffer.assign(tuning.readSize, 0);
        }
        const long read = backend_->read(handle, buffer.data(), buffer.size());
        if (read <= 0) {
            if (!stopRequested()) {
                log::logger().error("pipeRX Read error, result = " + std::to_string(read) +
                                    ", lastError = " + std::to_string(backend_->lastError()));
            }
            messages_.stop();
            return;
        }
        std::string text = codec.decode(buffer.data(), static_cast<std::size_t>(read));
        if (!text.empty()) {
            messages_.recv(std::move(text));
        }
        if (!pause(tuning.pauseAfterRead)) {
            return;
        }
    }
}

}  // namespace drevik::link
