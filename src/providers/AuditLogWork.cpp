/*
 * Turns the exception a failed log load ended with into the text to show, by rethrowing it and
 * letting the handlers, from the most specific to the catch-all, choose the message.
 */
#include "providers/AuditLogWork.h"

#include <string>

#include "i18n/Translations.h"
#include "link/core/LinkError.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

QString auditLogFailureText(const i18n::Translations& texts, const std::exception_ptr& failure) {
    try {
        // Needs a held exception: rethrowing a null pointer is undefined.
        std::rethrow_exception(failure);
    } catch (const link::LinkError& error) {
        return QString::fromStdString(error.userMessage());
    } catch (const std::exception& error) {
        // A log the client cannot read names the entry at fault.
        return QString::fromStdString(error.what());
    } catch (...) {
        log::logger().error("Reading a log failed for an unknown reason");
    }
    return texts.error().unknownErrorPleaseTryAgain();
}

}  // namespace drevik::providers
