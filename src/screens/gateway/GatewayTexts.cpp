/*
 * Builds the gateway's display texts from provider state. The two Devedade functions read the
 * gateway's values for the holo role and pass them to helpers shared with the access screens. The
 * data source line is composed here as rich text.
 */
#include "screens/gateway/GatewayTexts.h"

#include "i18n/Translations.h"
#include "providers/BrellocProvider.h"
#include "providers/InvisibleAccessProvider.h"

namespace drevik::screens {

using models::NodeRole;

QString gatewayDevedadeCountry(const providers::BrellocProvider& gateway,
                               const providers::InvisibleAccessProvider& access,
                               const i18n::Translations& texts) {
    return devedadeCountry(gateway.nodeConstraint(NodeRole::holo),
                           gateway.connectedNodeIP(NodeRole::holo), access, texts);
}

// Unlike the country alone, this text also depends on the route's status, so it must be asked for
// again when that changes.
DevedadeText gatewayDevedadeText(const providers::BrellocProvider& gateway,
                                 const providers::InvisibleAccessProvider& access,
                                 const i18n::Translations& texts) {
    return devedadeText(gateway.nodeConstraint(NodeRole::holo), gateway.routeStatus(),
                        gateway.connectedNodeIP(NodeRole::holo), access, texts);
}

// With capture on, the bold part is the capture text, a comma and the source; with it off, the
// source alone.
QString dataSourceLine(const providers::BrellocProvider& gateway, const i18n::Translations& texts) {
    QString chosen;
    if (gateway.routerTrafficCapture()) {
        chosen = texts.anonymisationPlatform().localTrafficCapture() + QStringLiteral(", ");
    }
    chosen += QString::fromStdString(gateway.dataSource());
    // Label and values are escaped separately, before the bold tags are added. Escaping the
    // finished string would show the tags as text, and without escaping a source name containing
    // markup characters would change the layout.
    return texts.anonymisationPlatform().selectedDataSource().toHtmlEscaped() +
           QStringLiteral(" <b>") + chosen.toHtmlEscaped() + QStringLiteral("</b>");
}

}  // namespace drevik::screens
