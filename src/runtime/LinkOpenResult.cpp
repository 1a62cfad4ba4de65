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
    return message.value_or(texts.failedToOpenLink());
}

}  // namespace drevik::runtime
