#pragma once

namespace drevik::providers {

// The pages, in order. `auditLogs` is never the current page: choosing it opens a dialog.
enum class AppRoute {
    loading,
    webAuthLogin,
    signin,
    invisibleAccess,
    invisibleServices,
    anonymizationPlatform,
    anonymizationServices,
    brelloc,
    auditLogs,
};

}  // namespace drevik::providers
