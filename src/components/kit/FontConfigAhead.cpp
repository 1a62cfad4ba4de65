#include "components/kit/FontConfigAhead.h"

#include <future>
#include <mutex>

#ifdef DREVIK_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace drevik::components {
namespace {

std::mutex& aheadMutex() {
    static std::mutex mutex;
    return mutex;
}

std::future<void>& reading() {
    static std::future<void> pending;
    return pending;
}

}  // namespace

void FontConfigAhead::start() {
#ifdef DREVIK_HAS_FONTCONFIG
    const std::lock_guard<std::mutex> guard(aheadMutex());
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    // The toolkit's font database calls FcInit itself later; by then it finds the configuration
    // loaded and returns at once.
    reading() = std::async(std::launch::async, [] { FcInit(); });
#endif
}

void FontConfigAhead::wait() {
    const std::lock_guard<std::mutex> guard(aheadMutex());
    if (reading().valid()) {
        reading().get();
    }
}

}  // namespace drevik::components
