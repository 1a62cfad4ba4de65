#include "runtime/LinkOpenResult.h"

namespace drevik::runtime {

QString LinkOpenResult::userFriendlyMessage(const LinkTexts& texts) const {
    if (errorType == LinkErrorType::noAppInstalled) {
        return texts.noAppInstalledToHandleThisLink();
    }
    if (errorType == LinkErrorType::platformError) {
        return texts.couldNotOpenLink();
    }
    if (errorType == LinkErrorType::emptyScheme) {
        return texts.invalidUrlScheme();
    }
    if (errorType == LinkErrorType::launchFailed) {
        return texts.failedToOpenLink();
    }
    if (errorType == LinkErrorType::schemeNotAllowed) {
        return texts.linksOfTypeSchemeAreNotOpened(refusedScheme);
    }
    // The reason of anything else (an address no parser takes) is the toolkit's English: it stays
    // in the result for the log, and the user is told the link could not be opened.
    if (errorType == LinkErrorType::unknown) {
        return texts.couldNotOpenLink();
    }
    return texts.failedToOpenLink();
}

}  // namespace drevik::runtime
