#include "screens/access/DevedadeText.h"

#include "i18n/Translations.h"
#include "providers/InvisibleAccessProvider.h"

namespace drevik::screens {

using models::NodeRole;

QString DevedadeText::toRichText() const {
    return firstLine.toHtmlEscaped() + QStringLiteral("<br>") + secondLine.toHtmlEscaped() +
           QStringLiteral(" <b>") + country.toHtmlEscaped() + QStringLiteral("</b>");
}

QString shownDevedadeCountry(const providers::InvisibleAccessProvider& access,
                             const i18n::Translations& texts) {
    const auto& slot = access.routeConstraint().pr;
    if (const auto connected = access.getConnectedNodeIP(NodeRole::holo)) {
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

DevedadeText devedadeText(const providers::InvisibleAccessProvider& access,
                          const i18n::Translations& texts) {
    const auto& slot = access.routeConstraint().pr;
    const QString automatic = texts.invisibleAccess().advanced().automatic();
    DevedadeText result;
    result.country = shownDevedadeCountry(access, texts);
    if (access.status() == models::UserRouteStatus::ROUTE_ACTIVE) {
        QString address = automatic;
        if (slot.ip) {
            address = QString::fromStdString(*slot.ip);
        } else if (const auto connected = access.getConnectedNodeIP(NodeRole::holo)) {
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

}  // namespace drevik::screens
