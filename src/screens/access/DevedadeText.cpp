/*
 * Turns a node constraint, the route status and the connected node's address into the texts shown.
 * The functions that take these values separately hold the rules. The two that take just a
 * provider and the texts read the values from that provider, which then also serves as the node
 * directory.
 */
#include "screens/access/DevedadeText.h"

#include "i18n/Translations.h"
#include "providers/InvisibleAccessProvider.h"

namespace drevik::screens {

using models::NodeRole;

// Escaping each part before joining keeps the tags added here the sole markup, so a "<" in a
// country name shows as that character.
QString DevedadeText::toRichText() const {
    return firstLine.toHtmlEscaped() + QStringLiteral("<br>") + secondLine.toHtmlEscaped() +
           QStringLiteral(" <b>") + country.toHtmlEscaped() + QStringLiteral("</b>");
}

QString devedadeCountry(const models::DrevikNodeConstraint& asked,
                        const std::optional<std::string>& connected,
                        const providers::InvisibleAccessProvider& nodes,
                        const i18n::Translations& texts) {
    // The running node wins over the request: with one country asked for and a node connected in
    // another, the connected node's country is returned.
    if (connected) {
        return QString::fromStdString(nodes.nodeByIP(*connected).country);
    }
    // A requested country is taken before a requested address, so the address is looked up only
    // when no country is set.
    if (asked.country) {
        return QString::fromStdString(*asked.country);
    }
    if (asked.ip) {
        return QString::fromStdString(nodes.nodeByIP(*asked.ip).country);
    }
    return texts.invisibleAccess().advanced().automatic();
}

DevedadeText devedadeText(const models::DrevikNodeConstraint& asked, models::UserRouteStatus status,
                          const std::optional<std::string>& connected,
                          const providers::InvisibleAccessProvider& nodes,
                          const i18n::Translations& texts) {
    const QString automatic = texts.invisibleAccess().advanced().automatic();
    DevedadeText result;
    result.country = devedadeCountry(asked, connected, nodes, texts);
    if (status == models::UserRouteStatus::ROUTE_ACTIVE) {
        QString address = automatic;
        // A requested address comes first, then the connected node's, and the word for automatic
        // stands in when neither is known.
        if (asked.ip) {
            address = QString::fromStdString(*asked.ip);
        } else if (connected) {
            address = QString::fromStdString(*connected);
        }
        result.firstLine = texts.invisibleAccess().yourPublicIpIsPublicVisibleIp(address);
        result.secondLine = texts.invisibleAccess().country();
    } else {
        result.firstLine = texts.invisibleAccess().selectedTargetHolonode();
        // Outside ROUTE_ACTIVE the address part comes from the request alone; a connected address
        // can still decide the country.
        result.secondLine = texts.invisibleAccess().ipPublicVisibleIpAndCountry(
            asked.ip ? QString::fromStdString(*asked.ip) : automatic);
    }
    return result;
}

QString shownDevedadeCountry(const providers::InvisibleAccessProvider& access,
                             const i18n::Translations& texts) {
    return devedadeCountry(access.routeConstraint().pr, access.connectedNodeIP(NodeRole::holo),
                           access, texts);
}

DevedadeText devedadeText(const providers::InvisibleAccessProvider& access,
                          const i18n::Translations& texts) {
    return devedadeText(access.routeConstraint().pr, access.status(),
                        access.connectedNodeIP(NodeRole::holo), access, texts);
}

}  // namespace drevik::screens
