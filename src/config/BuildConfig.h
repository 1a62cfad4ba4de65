#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// Settings fixed when the client is built. Everything else is the service's configuration.
namespace drevik::config {

// The 40-hex source revision this build was configured from.
std::string_view CI_COMMIT_SHA();
// The six-character form the service reports as its build identifier.
std::string shortCommitSha();

// Base name of the two service endpoints; the client appends "_tx" (it reads) and "_rx" (it
// writes). The environment variable DREVIK_RPC_PATH replaces it at run time.
std::string RPC_PATH();
// The built-in base without the environment override.
std::string defaultRpcPath();
inline constexpr const char* kRpcPathEnvironmentVariable = "DREVIK_RPC_PATH";

inline constexpr std::chrono::milliseconds TIMEOUT_FOR_WAITING_STATUS{10'000};

// Read size and pauses of the pipe threads. By default a read takes whatever the pipe holds, up
// to 64 KiB, with no pause: reading 1024 bytes per 10 ms bounds the reader to about 100 KB/s,
// which holds every answer and event for minutes behind a large log. Nor does an opened pipe
// wait before it is reported ready: 50 ms there was the largest single wait between the
// client's start and its first page, and a service must take a request written at once. Both
// pauses can still be set here (kPacedPipeTuning) for a service that relies on them. An open
// that fails is tried again every openRetryEvery until openRetryFor has passed, so a service
// still creating its second pipe is not taken for an absent one.
struct PipeTuning {
    std::size_t readSize = std::size_t{64} * 1024;
    std::chrono::milliseconds pauseAfterRead{0};
    std::chrono::milliseconds pauseBeforeReady{0};
    std::chrono::milliseconds openRetryEvery{10};
    std::chrono::milliseconds openRetryFor{100};
};
inline constexpr PipeTuning kPacedPipeTuning{1024, std::chrono::milliseconds{10},
                                             std::chrono::milliseconds{50}};
PipeTuning pipeTuning();
void setPipeTuning(PipeTuning tuning);

std::string_view consoleHost();
std::string_view supportAddress();
std::string_view applicationVersion();

// Whether the side bar offers the platform, anonymisation-services and gateway pages.
bool IS_ANONYMISATION_PLATFORM_SUPPORT();

inline constexpr const char* kApplicationTitle = "Drevik ORLU";

// The platform starts every token it issues with one of these: user tokens name a platform user,
// device tokens a registered device. The client tells the two kinds apart by them alone.
inline constexpr std::string_view kUserTokenPrefix = "usr";
inline constexpr std::string_view kDeviceTokenPrefix = "dvc";

}  // namespace drevik::config
