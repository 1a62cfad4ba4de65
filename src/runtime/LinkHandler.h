#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include "runtime/AlertSink.h"
#include "runtime/LinkOpenResult.h"
#include "runtime/LinkTexts.h"

namespace drevik::runtime {

// Opens every outside link (web console pages, mail, the organisation's services) in the
// application the desktop assigns to it. Failures come back as results, never as exceptions.
class LinkHandler {
public:
    // Both are the app's and must outlive the handler, which itself lives as long as the app.
    LinkHandler(const LinkTexts& texts, AlertSink& alerts);

    // A text without a scheme is refused and nothing is launched. When no application takes the
    // address, the fallback (if any) is opened instead.
    static QCoro::Task<LinkOpenResult> openLink(QString url,
                                                std::optional<QString> fallbackUrl = std::nullopt);

    // openLink, and when it failed while the view is still on screen, the failure's message in
    // the message bar.
    QCoro::Task<LinkOpenResult> openWithFeedback(
        QPointer<QWidget> view, QString url,
        std::optional<QString> fallbackUrl = std::nullopt) const;

private:
    const LinkTexts& texts_;
    AlertSink& alerts_;
};

}  // namespace drevik::runtime
