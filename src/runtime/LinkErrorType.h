#pragma once

namespace drevik::runtime {

// Why a link could not be opened. schemeNotAllowed: its scheme is not one the caller opens.
enum class LinkErrorType {
    noAppInstalled,
    platformError,
    emptyScheme,
    launchFailed,
    schemeNotAllowed,
    unknown
};

}  // namespace drevik::runtime
