#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include "runtime/AlertSink.h"
#include "runtime/LinkOpenResult.h"
#include "runtime/LinkSchemes.h"
#include "runtime/LinkTexts.h"

namespace drevik::runtime {

// Opens every outside link (web console pages, mail, the organisation's services) in the
// application the desktop assigns to it. Failures come back as results, never as exceptions.
class LinkHandler {
public:
    // Both are the app's and must outlive the handler, which itself lives as long as the app.
    LinkHandler(const LinkTexts& texts, AlertSink& alerts);

    // A text without a scheme is refused and nothing is launched; so is an address, or a
    // fallback, whose scheme `schemes` does not allow, before anything is handed to the desktop.
    // When no application takes the address, the fallback (if any) is opened instead.
    static QCoro::Task<LinkOpenResult> openLink(QString url,
                                                std::optional<QString> fallbackUrl = std::nullopt,
                                                LinkSchemes schemes = LinkSchemes::web());

    // openLink, and when it failed while the view is still on screen, the failure's message in
    // the message bar.
    QCoro::Task<LinkOpenResult> openWithFeedback(QPointer<QWidget> view, QString url,
                                                 std::optional<QString> fallbackUrl = std::nullopt,
                                                 LinkSchemes schemes = LinkSchemes::web()) const;

private:
    const LinkTexts& texts_;
    AlertSink& alerts_;
};

}  // namespace drevik::runtime
