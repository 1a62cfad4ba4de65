#pragma once

#include <optional>

#include <QString>

#include "runtime/LinkErrorType.h"
#include "runtime/LinkTexts.h"

namespace drevik::runtime {

// The outcome of opening a link. The message is the plain English reason, kept for diagnostics
// and never shown; the user is shown userFriendlyMessage in the current language.
struct LinkOpenResult {
    bool success = false;
    std::optional<QString> message;
    std::optional<LinkErrorType> errorType;
    // The scheme that was refused (schemeNotAllowed), for the message that names it.
    QString refusedScheme;

    static LinkOpenResult succeeded() { return {true, std::nullopt, std::nullopt, {}}; }
    static LinkOpenResult failed(LinkErrorType type, QString reason) {
        return {false, std::move(reason), type, {}};
    }
    static LinkOpenResult refused(const QString& scheme) {
        return {false, QStringLiteral("Links of type '%1' are not opened").arg(scheme),
                LinkErrorType::schemeNotAllowed, scheme};
    }

    QString userFriendlyMessage(const LinkTexts& texts) const;
};

}  // namespace drevik::runtime
