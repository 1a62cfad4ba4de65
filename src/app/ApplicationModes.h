#pragma once

namespace drevik::providers {
class AppContext;
}

namespace drevik::app {

// Registers the application's five modes, in side-bar order, each with its controller, page,
// guard and side-bar entry. Access and Services always have an entry; with `platformPagesInSideBar`
// the platform, anonymisation-services and gateway pages get one too, and without it they are
// reached only when the service already runs a route in their mode.
void registerApplicationModes(providers::AppContext& context, bool platformPagesInSideBar);

}  // namespace drevik::app
