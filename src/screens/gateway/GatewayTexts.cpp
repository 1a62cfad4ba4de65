#include "screens/gateway/GatewayTexts.h"

#include "i18n/Translations.h"
#include "providers/BrellocProvider.h"
#include "providers/InvisibleAccessProvider.h"

namespace drevik::screens {

using models::NodeRole;

QString gatewayDevedadeCountry(const providers::BrellocProvider& gateway,
                               const providers::InvisibleAccessProvider& access,
                               const i18n::Translations& texts) {
    const auto slot = gateway.getNodeConstraint(NodeRole::holo);
    if (const auto connected = gateway.getConnectedNodeIP(NodeRole::holo)) {
        return QString::fromStdString(access.getNodeByIP(*connected).country);
    }
    if (slot.country) {
        return QString::fromStdString(*slot.country);
    }
    if (slot.ip) {
        return QString::fromStdString(access.getNodeByIP(*slot.ip).country);
    }
    return texts.invisibleAccess().advanced().automatic();
}

DevedadeText gatewayDevedadeText(const providers::BrellocProvider& gateway,
                                 const providers::InvisibleAccessProvider& access,
                                 const i18n::Translations& texts) {
    const auto slot = gateway.getNodeConstraint(NodeRole::holo);
    const QString automatic = texts.invisibleAccess().advanced().automatic();
    DevedadeText result;
    result.country = gatewayDevedadeCountry(gateway, access, texts);
    if (gateway.getRouteStatus() == models::UserRouteStatus::ROUTE_ACTIVE) {
        QString address = automatic;
        if (slot.ip) {
            address = QString::fromStdString(*slot.ip);
        } else if (const auto connected = gateway.getConnectedNodeIP(NodeRole::holo)) {
            address = QString::fromStdString(*connected);
        }
        result.firstLine = texts.invisibleAccess().yourPublicIpIsPublicvisibleip(address);
        result.secondLine = texts.invisibleAccess().country();
    } else {
        result.firstLine = texts.invisibleAccess().selectedTargetHolonode();
        result.secondLine = texts.invisibleAccess().ipPublicvisibleipCountry(
            slot.ip ? QString::fromStdString(*slot.ip) : automatic);
    }
    return result;
}

QString dataSourceLine(const providers::BrellocProvider& gateway, const i18n::Translations& texts) {
    QString chosen;
    if (gateway.routerTrafficCapture()) {
        chosen = texts.anonymisationPlatform().localTrafficCapture() + QStringLiteral(", ");
    }
    chosen += QString::fromStdString(gateway.dataSource());
    return texts.anonymisationPlatform().selectedDataSource().toHtmlEscaped() +
           QStringLiteral(" <b>") + chosen.toHtmlEscaped() + QStringLiteral("</b>");
}

}  // namespace drevik::screens
