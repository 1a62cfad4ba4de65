#include "link/core/ReadPipeThread.h"

#include <vector>

#include "config/BuildConfig.h"
#include "link/core/Utf16LeCodec.h"
#include "runtime/log/Logger.h"

namespace drevik::link {

void ReadPipeThread::loop(PipeBackend::Handle handle) {
    Utf16LeCodec codec;
    std::vector<std::uint8_t> buffer;
    auto nextRead = std::chrono::steady_clock::now();
    while (!stopRequested()) {
        const config::PipeTuning tuning = config::pipeTuning();
        if (buffer.size() != tuning.readSize) {
            buffer.assign(tuning.readSize, 0);
        }
        const auto readStarted = std::chrono::steady_clock::now();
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
        // The pause paces the reads at one per pause on a steady cadence, so that late wake-ups
        // do not add up and push the reader below its intended rate; after an idle wait the
        // cadence starts afresh.
        if (tuning.pauseAfterRead.count() > 0) {
            if (readStarted > nextRead + tuning.pauseAfterRead) {
                nextRead = readStarted;
            }
            nextRead += tuning.pauseAfterRead;
            if (!pauseUntil(nextRead)) {
                return;
            }
        }
    }
}

}  // namespace drevik::link
