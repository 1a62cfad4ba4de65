/*
 * Maps each log action to its translated wording by a plain switch over the audit-log texts. The
 * text is looked up on every call, so nothing is cached here that a language change would leave
 * stale.
 */
#include "providers/LogActionText.h"

#include "i18n/Translations.h"

namespace drevik::providers {

QString actionText(const i18n::Translations& texts, models::LogAction action) {
    const auto audit = texts.auditLog();
    switch (action) {
        case models::LogAction::routeCreated:
            return audit.actionCreated();
        case models::LogAction::routeDeleted:
            return audit.actionDeleted();
        case models::LogAction::routeEdited:
            return audit.actionEdited();
        case models::LogAction::routeStarted:
            return audit.actionStarted();
        case models::LogAction::routeConnected:
            return audit.actionConnected();
        case models::LogAction::routeStopped:
            return audit.actionStopped();
        case models::LogAction::routeFailed:
            return audit.actionFailed();
        case models::LogAction::routeReconnecting:
            return audit.actionReconnecting();
        case models::LogAction::routeRefreshing:
            return audit.actionRefreshing();
    }
    // Reached only by a value that matches no case, which yields a null QString. Without a default
    // label, compilers can warn when a new action lacks its case.
    return {};
}

}  // namespace drevik::providers
