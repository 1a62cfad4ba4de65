#pragma once

namespace drevik::runtime {

// Why a link could not be opened.
enum class LinkErrorType { noAppInstalled, platformError, emptyScheme, launchFailed, unknown };

}  // namespace drevik::runtime
