/*
 * Passes each line to the copy if one is set, then to the sink or else standard output, holding
 * the mutex throughout, so neither callback may call back into this object.
 */
#include "runtime/log/SwitchableLogOutput.h"

#include <cstdio>
#include <string>

namespace drevik::log {

void SwitchableLogOutput::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (copy_) {
        copy_(line);
    }
    if (sink_) {
        sink_(line);
        return;
    }
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
}

void SwitchableLogOutput::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void SwitchableLogOutput::setCopy(Sink copy) {
    std::lock_guard lock(mutex_);
    copy_ = std::move(copy);
}

}  // namespace drevik::log
