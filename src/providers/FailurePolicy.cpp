/*
 * Turns the exception a caller is handling into what the user gets to see: it is rethrown here,
 * matched as a LinkError and sorted by kind into a text, a retry or a further rethrow. A refusal
 * is the alert text wrapped in a FlowOutcome, while page loads have their own sorting. Callers
 * must be inside a catch block and must expect these functions to throw.
 */
#include "providers/FailurePolicy.h"

#include <string>

#include "i18n/LocaleSettings.h"
#include "link/core/LinkError.h"
#include "providers/AppContext.h"
#include "runtime/log/Logger.h"

namespace drevik::providers::failures {

namespace {

void logFailure(std::string_view doing, const std::exception& error) {
    log::logger().error(std::string(doing) + " failed: " + error.what());
}

}  // namespace

QString alertText(const AppContext& context, std::string_view doing) {
    // What is rethrown is decided before the context is touched: a link closing as the
    // application shuts down must not reach into what is being taken apart.
    try {
        // With no exception being handled, a bare throw ends the program through std::terminate.
        // Types other than LinkError match no handler here and go on to the caller.
        throw;
    } catch (const link::LinkError& error) {
        if (error.isServiceAnswer()) {
            logFailure(doing, error);
            return context.locale().translations().error().errorMessage(
                QString::fromStdString(error.userMessage()));
        }
        if (error.kind() != link::LinkErrorKind::decode) {
            throw;
        }
        logFailure(doing, error);
        return context.locale().translations().error().unknownErrorPleaseTryAgain();
    }
}

FlowOutcome refused(const AppContext& context, std::string_view doing) {
    return FlowOutcome::refused(alertText(context, doing));
}

std::optional<QString> loadError(const AppContext& context, std::string_view doing) {
    try {
        throw;
    } catch (const link::LinkError& error) {
        // Tested before the other kinds: further down, a platform failure would end as a rethrow
        // or an error text, and the page would not try again.
        if (error.kind() == link::LinkErrorKind::platform) {
            log::logger().warning(std::string(doing) + ": the platform did not answer (" +
                                  error.what() + "); trying again");
            return std::nullopt;
        }
        if (!error.isServiceAnswer() && error.kind() != link::LinkErrorKind::decode) {
            throw;
        }
        logFailure(doing, error);
        return context.locale().translations().anonymisationPlatform().unknownErrorOccurred();
    }
}

}  // namespace drevik::providers::failures
