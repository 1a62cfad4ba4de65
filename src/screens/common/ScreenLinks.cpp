/*
 * Opens addresses through an opener set by the caller or, without one, through the runtime's link
 * handler. Both ways of opening start a detached coroutine and return at once, so the caller gets
 * no result. For feedback the object hands itself to the handler as the source of its failure
 * texts, which are read from the locale at each call rather than stored.
 */
#include "screens/common/ScreenLinks.h"

#include <QPointer>
#include <QWidget>

#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "runtime/Detached.h"
#include "runtime/LinkHandler.h"

namespace drevik::screens {

ScreenLinks::ScreenLinks(const i18n::LocaleSettings& locale, runtime::AlertSink& alerts)
    : locale_(locale), alerts_(alerts) {}

QString ScreenLinks::consolePage(const QString& path) {
    // The path is appended as it stands, so it must bring its own leading slash. The host is
    // converted by pointer and length and needs no terminating null.
    return "https://" +
           QString::fromUtf8(config::consoleHost().data(),
                             qsizetype(config::consoleHost().size())) +
           path;
}

void ScreenLinks::openLink(const QString& url, const runtime::LinkSchemes& schemes) const {
    // An opener that is set gets the address before schemes is looked at, so the scheme limit does
    // not apply to it.
    if (opener_) {
        opener_(url);
        return;
    }
    // The lambda captures nothing and takes its values as parameters: they live in the coroutine's
    // frame, while captures would die with the temporary lambda at the first suspension.
    runtime::runDetached(
        [](QString address, runtime::LinkSchemes allowed) -> QCoro::Task<void> {
            co_await runtime::LinkHandler::openLink(std::move(address), std::nullopt,
                                                    std::move(allowed));
        }(url, schemes),
        "open link");
}

void ScreenLinks::openWithFeedback(QWidget* view, const QString& url) const {
    openWithFeedback(view, url, std::nullopt);
}

void ScreenLinks::openWithFeedback(QWidget* view, const QString& url,
                                   const std::optional<QString>& fallback,
                                   const runtime::LinkSchemes& schemes) const {
    if (opener_) {
        opener_(url);
        return;
    }
    // The view may be destroyed while the coroutine is suspended, and the QPointer then turns
    // null. The links pointer has no such guard, so this object must outlive the coroutine.
    runtime::runDetached(
        [](const ScreenLinks* links, QPointer<QWidget> target, QString address,
           std::optional<QString> instead, runtime::LinkSchemes allowed) -> QCoro::Task<void> {
            const runtime::LinkHandler handler(*links, links->alerts_);
            co_await handler.openWithFeedback(target, std::move(address), std::move(instead),
                                              std::move(allowed));
        }(this, QPointer<QWidget>(view), url, fallback, schemes),
        "open link with feedback");
}

QString ScreenLinks::noAppInstalledToHandleThisLink() const {
    return locale_.translations().invisibleServices().noAppInstalledToHandleThisLink();
}

QString ScreenLinks::couldNotOpenLink() const {
    return locale_.translations().invisibleServices().couldNotOpenLink();
}

QString ScreenLinks::invalidUrlScheme() const {
    return locale_.translations().invisibleServices().invalidUrlScheme();
}

QString ScreenLinks::failedToOpenLink() const {
    return locale_.translations().invisibleServices().failedToOpenLink();
}

QString ScreenLinks::linksOfTypeSchemeAreNotOpened(const QString& scheme) const {
    return locale_.translations().invisibleServices().linksOfTypeSchemeAreNotOpened(scheme);
}

}  // namespace drevik::screens
