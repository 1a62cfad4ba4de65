/*
 * Fills the mode registry of the context with five entries, each binding a mode to its controller,
 * its route kind, its texts, an icon and a factory for its page. Registering builds no page: the
 * texts and the page come from callables the registry's users run later, with the translations or
 * the parent widget of that moment. The entries hold pointers and references into the context, so
 * it has to stay alive as long as they are used. The order of the add calls is the order of the
 * side bar.
 */
#include "app/ApplicationModes.h"

#include "components/kit/KitAssets.h"
#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppContext.h"
#include "providers/BrellocProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "screens/access/InvisibleAccessPage.h"
#include "screens/gateway/BrellocPage.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "screens/services/AnonymisationServicePage.h"
#include "screens/services/InvisibleServicePage.h"

namespace drevik::app {

using components::KitAssets;
using models::ApplicationMode;
using providers::ModeEntry;
using providers::ModeEventDelivery;
using providers::ModeRouteKind;

void registerApplicationModes(providers::AppContext& context, bool platformPagesInSideBar) {
    // Turns a label function into the side-bar label, or into an empty std::function when the
    // platform pages are not wanted there. Code that reads sideBarLabel must therefore test it
    // before calling, since calling an empty std::function throws std::bad_function_call. The
    // parameter is a plain function pointer, so the lambdas passed in cannot capture anything.
    const auto onlyWith = [platformPagesInSideBar](QString (*label)(const i18n::Translations&)) {
        return platformPagesInSideBar ? std::function<QString(const i18n::Translations&)>(label)
                                      : nullptr;
    };
    providers::ModeRegistry& modes = context.modes();
    // The designated initialisers must follow the declaration order of ModeEntry's fields. A field
    // left out, such as keepsRoutesWithInvalidToken here, keeps its default.
    modes.add({
        .mode = ApplicationMode::invisibleAccess,
        .controller = &context.invisibleAccess(),
        .ownRoutes = ModeRouteKind::privacy,
        .events = ModeEventDelivery::besideTheEvent,
        // Its switches are read again whenever the user comes back to it.
        .readsAfreshOnArrival = true,
        // The two first labels read the same in every language.
        .sideBarLabel =
            [](const i18n::Translations& texts) { return texts.noTranslate().sideBarAccess(); },
        .sideBarIcon = KitAssets::iconBulb(),
        .makePage = [&context](const ModeEntry& entry, QWidget* parent) -> QWidget* {
            // Runs on each call of makePage, not at registration, and reaches the context through
            // the captured reference.
            return new screens::InvisibleAccessPage(context, entry, parent);
        },
        .pageTitle =
            [](const i18n::Translations& texts) { return texts.noTranslate().invisibleAccess(); },
    });
    modes.add({
        .mode = ApplicationMode::invisibleServices,
        .controller = &context.invisibleService(),
        .ownRoutes = ModeRouteKind::service,
        .events = ModeEventDelivery::besideTheEvent,
        .sideBarLabel =
            [](const i18n::Translations& texts) { return texts.noTranslate().sideBarServices(); },
        .sideBarIcon = KitAssets::iconGhost(),
        .makePage = [&context](const ModeEntry& entry, QWidget* parent) -> QWidget* {
            return new screens::InvisibleServicePage(context, entry, parent);
        },
        .pageTitle =
            [](const i18n::Translations& texts) { return texts.noTranslate().invisibleServices(); },
    });
    // Shares the privacy route kind with the access and gateway entries, so the kind alone does
    // not tell which mode a route belongs to. Unlike the two entries above, it sets
    // keepsRoutesWithInvalidToken and leaves the event delivery at its default.
    modes.add({
        .mode = ApplicationMode::anonymisationPlatform,
        .controller = &context.anonymisationPlatform(),
        .ownRoutes = ModeRouteKind::privacy,
        .keepsRoutesWithInvalidToken = true,
        .sideBarLabel =
            onlyWith([](const i18n::Translations& texts) { return texts.app().sideBarPlatform(); }),
        .sideBarIcon = KitAssets::iconPlatform(),
        .makePage = [&context](const ModeEntry& entry, QWidget* parent) -> QWidget* {
            return new screens::AnonymisationPlatformPage(context, entry, parent);
        },
        .pageTitle =
            [](const i18n::Translations& texts) {
                return texts.noTranslate().anonymisationPlatformAccess();
            },
    });
    modes.add({
        .mode = ApplicationMode::anonymisationServices,
        .controller = &context.anonymisationService(),
        .ownRoutes = ModeRouteKind::service,
        .keepsRoutesWithInvalidToken = true,
        .sideBarLabel =
            onlyWith([](const i18n::Translations& texts) { return texts.app().sideBarTunnels(); }),
        .sideBarIcon = KitAssets::iconTunnels(),
        .makePage = [&context](const ModeEntry& entry, QWidget* parent) -> QWidget* {
            return new screens::AnonymisationServicePage(context, entry, parent);
        },
        .pageTitle =
            [](const i18n::Translations& texts) {
                return texts.noTranslate().anonymisationPlatformServices();
            },
    });
    // The label depends on platformPagesInSideBar, but the entry itself is added either way, so
    // the mode has its controller and page even without a side-bar label.
    modes.add({
        .mode = ApplicationMode::brelloc,
        .controller = &context.brelloc(),
        .ownRoutes = ModeRouteKind::privacy,
        .keepsRoutesWithInvalidToken = true,
        .sideBarLabel =
            onlyWith([](const i18n::Translations& texts) { return texts.app().sideBarGateway(); }),
        .sideBarIcon = KitAssets::iconGateway(),
        .makePage = [&context](const ModeEntry& entry, QWidget* parent) -> QWidget* {
            return new screens::BrellocPage(context, entry, parent);
        },
        .pageTitle = [](const i18n::Translations& texts) { return texts.noTranslate().brelloc(); },
    });
}

}  // namespace drevik::app
