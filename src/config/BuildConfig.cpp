/*
 * Serves the build's fixed values and the pipe settings that may change at run time. Commit,
 * hosts, version and platform flag come straight from build macros, while the service path is
 * worked out from the environment on each call. The pipe settings live in separate atomics, which
 * setPipeTuning() writes and pipeTuning() gathers into one value, so threads can share them
 * without a lock.
 */
#include "config/BuildConfig.h"

#include <atomic>
#include <cstdlib>

#include "config/BuildInfo.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace drevik::config {

namespace {
// The starting values come from a default PipeTuning, so the defaults are stated in the header
// alone.
std::atomic<std::size_t> gReadSize{PipeTuning{}.readSize};
std::atomic<long long> gPauseMs{PipeTuning{}.pauseAfterRead.count()};
std::atomic<long long> gReadyPauseMs{PipeTuning{}.pauseBeforeReady.count()};
std::atomic<long long> gOpenRetryEveryMs{PipeTuning{}.openRetryEvery.count()};
std::atomic<long long> gOpenRetryForMs{PipeTuning{}.openRetryFor.count()};
}  // namespace

std::string_view CI_COMMIT_SHA() {
    return DREVIK_CI_COMMIT_SHA;
}

std::string shortCommitSha() {
    // substr() clamps its length, so a revision shorter than six characters comes back whole.
    return std::string(CI_COMMIT_SHA().substr(0, 6));
}

std::string defaultRpcPath() {
#ifdef _WIN32
    return R"(\\.\pipe\drevikd)";
#else
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty counts as unset; otherwise the path would start at
    // "/drevikd" in the root directory.
    if (runtimeDir != nullptr && runtimeDir[0] != '\0') {
        return std::string(runtimeDir) + "/drevikd/drevikd";
    }
    // The user id in the path gives users who share /tmp separate endpoints.
    return "/tmp/drevikd-" + std::to_string(getuid()) + "/drevikd";
#endif
}

std::string RPC_PATH() {
    const char* overridden = std::getenv(kRpcPathEnvironmentVariable);
    // An empty override falls back to the built-in path as well.
    if (overridden != nullptr && overridden[0] != '\0') {
        return overridden;
    }
    return defaultRpcPath();
}

PipeTuning pipeTuning() {
    // The fields are loaded one at a time, so a copy taken while setPipeTuning() runs can mix old
    // and new values.
    return PipeTuning{gReadSize.load(), std::chrono::milliseconds(gPauseMs.load()),
                      std::chrono::milliseconds(gReadyPauseMs.load()),
                      std::chrono::milliseconds(gOpenRetryEveryMs.load()),
                      std::chrono::milliseconds(gOpenRetryForMs.load())};
}

void setPipeTuning(PipeTuning tuning) {
    // A read of 0 bytes could never make progress, so the size is at least 1.
    gReadSize.store(tuning.readSize == 0 ? 1 : tuning.readSize);
    gPauseMs.store(tuning.pauseAfterRead.count());
    gReadyPauseMs.store(tuning.pauseBeforeReady.count());
    // A retry every 0 ms would spin; a non-positive interval means one try.
    gOpenRetryEveryMs.store(tuning.openRetryEvery.count());
    // For example, an interval of 0 with a span of 100 ms is stored as 0 and 0, while the default
    // 10 and 100 are kept as they are.
    gOpenRetryForMs.store(tuning.openRetryEvery.count() > 0 ? tuning.openRetryFor.count() : 0);
}

std::string_view consoleHost() {
    return DREVIK_CONSOLE_HOST;
}
std::string_view supportAddress() {
    return DREVIK_SUPPORT_ADDRESS;
}
std::string_view applicationVersion() {
    return DREVIK_APP_VERSION;
}

bool IS_ANONYMISATION_PLATFORM_SUPPORT() {
    return DREVIK_PLATFORM_SUPPORT;
}

}  // namespace drevik::config
