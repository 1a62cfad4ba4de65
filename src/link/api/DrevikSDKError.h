/*
 * Ties each network layer error to its name and wire integer through one constexpr table. Going
 * from enumerator to name or integer indexes the table by position, while going from integer to
 * enumerator searches it. A new error therefore needs an enumerator and a row at the same
 * position, and the array size raised.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace drevik::link {

// The codes of the service's network layer, each with the integer the service names it by.
enum class DrevikSDKError {
    // Enumerators count from 0 by position and are not the wire integers: system_error is 1 here
    // and 1000 on the wire.
    no_error,
    system_error,
    internal_error,
    os_error,
    os_permission_error,
    io_error,
    tcp_error,
    connectivity_error,
    protocol_error,
    bad_response,
    no_response,
    platform_error,
    platform_internal_error,
    permission_error,
    platform_responded_error,
};

struct DrevikSDKErrorInfo {
    DrevikSDKError value;
    std::string_view name;
    int code;
};

// Rows follow the order of the enum, since toString and wireCode do not look at the value field.
inline constexpr std::array<DrevikSDKErrorInfo, 15> kDrevikSDKErrors = {{
    {DrevikSDKError::no_error, "no_error", 0},
    {DrevikSDKError::system_error, "system_error", 1000},
    {DrevikSDKError::internal_error, "internal_error", 1010},
    {DrevikSDKError::os_error, "os_error", 1020},
    {DrevikSDKError::os_permission_error, "os_permission_error", 1021},
    {DrevikSDKError::io_error, "io_error", 1030},
    {DrevikSDKError::tcp_error, "tcp_error", 1031},
    {DrevikSDKError::connectivity_error, "connectivity_error", 1040},
    {DrevikSDKError::protocol_error, "protocol_error", 2000},
    {DrevikSDKError::bad_response, "bad_response", 2010},
    {DrevikSDKError::no_response, "no_response", 2020},
    {DrevikSDKError::platform_error, "platform_error", 3000},
    {DrevikSDKError::platform_internal_error, "platform_internal_error", 3010},
    {DrevikSDKError::permission_error, "permission_error", 3020},
    {DrevikSDKError::platform_responded_error, "platform_responded_error", 3030},
}};

// The index is not range-checked, so error must be one of the declared enumerators.
constexpr std::string_view toString(DrevikSDKError error) {
    return kDrevikSDKErrors[static_cast<std::size_t>(error)].name;
}
constexpr int wireCode(DrevikSDKError error) {
    return kDrevikSDKErrors[static_cast<std::size_t>(error)].code;
}
// The value whose code this is; no_error when none is.
constexpr DrevikSDKError drevikSDKErrorFromCode(std::int64_t code) {
    // The comparison is made in 64 bits, so a large code is not cut down to one that happens to
    // match. Code 1021 gives os_permission_error; 1022 matches no row.
    for (const auto& info : kDrevikSDKErrors) {
        if (info.code == code) {
            return info.value;
        }
    }
    return DrevikSDKError::no_error;
}

}  // namespace drevik::link
