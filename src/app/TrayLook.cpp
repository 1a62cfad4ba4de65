/*
 * Derives the tray's drawing, tooltip and menu entry from the route's status and three further
 * inputs. It keeps no state, so the caller has to ask again whenever one of them changes.
 */
#include "app/TrayLook.h"

#include <QStringList>

#include "config/BuildConfig.h"
#include "i18n/Translations.h"
#include "providers/GlobalProvider.h"

namespace drevik::app {

using models::UserRouteStatus;

TrayLook TrayLook::of(UserRouteStatus status, bool waiting, bool accessPageShown,
                      const std::optional<QString>& publicAddress,
                      const i18n::Translations& texts) {
    const bool inactive = status == UserRouteStatus::ROUTE_INACTIVE;
    TrayLook look;
    if (status == UserRouteStatus::ROUTE_ACTIVE) {
        look.tone = TrayTone::connected;
    } else if (!inactive || waiting) {
        look.tone = TrayTone::connecting;
    }

    QStringList lines{QString::fromLatin1(config::kApplicationTitle)};
    lines << texts.status().statusStatus(
        inactive && waiting ? texts.status().waiting()
                            : providers::GlobalProvider::statusText(texts, status));
    if (status == UserRouteStatus::ROUTE_ACTIVE && publicAddress) {
        lines << texts.invisibleAccess().yourPublicIpIsPublicVisibleIp(*publicAddress);
    }
    look.toolTip = lines.join(QLatin1Char('\n'));

    look.toggleLabel = inactive ? texts.common().connect() : texts.common().disconnect();
    // Waiting blocks the entry in both directions. Otherwise an inactive route needs the access
    // page, and any other status can be stopped unless a stop is already pending.
    look.toggleEnabled =
        !waiting && (inactive ? accessPageShown : status != UserRouteStatus::PENDING_STOP);
    return look;
}

}  // namespace drevik::app
