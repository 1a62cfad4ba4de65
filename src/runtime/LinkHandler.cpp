#include "runtime/LinkHandler.h"

#include <QUrl>

#include "runtime/UrlOpener.h"

namespace drevik::runtime {
namespace {

// The reasons in results; the user sees the catalogue's texts instead (userFriendlyMessage).
const QString kInvalidScheme = QStringLiteral("Invalid URL scheme");
const QString kNoAppInstalled = QStringLiteral("No app installed to handle this link");
const QString kFallbackFailed = QStringLiteral("Failed to open link");

}  // namespace

LinkHandler::LinkHandler(const LinkTexts& texts, AlertSink& alerts)
    : texts_(texts), alerts_(alerts) {}

QCoro::Task<LinkOpenResult> LinkHandler::openLink(QString url, std::optional<QString> fallbackUrl,
                                                  LinkSchemes schemes) {
    if (url.trimmed().isEmpty()) {
        co_return LinkOpenResult::failed(LinkErrorType::emptyScheme, kInvalidScheme);
    }
    const QUrl parsed(url, QUrl::StrictMode);
    if (parsed.scheme().isEmpty()) {
        co_return LinkOpenResult::failed(LinkErrorType::emptyScheme, kInvalidScheme);
    }
    // Both addresses are checked before either is launched: a refused one is never handed on.
    if (!schemes.allows(parsed.scheme())) {
        co_return LinkOpenResult::refused(parsed.scheme());
    }
    if (fallbackUrl) {
        const QString fallbackScheme = QUrl(*fallbackUrl, QUrl::StrictMode).scheme();
        if (!fallbackScheme.isEmpty() && !schemes.allows(fallbackScheme)) {
            co_return LinkOpenResult::refused(fallbackScheme);
        }
    }
    // A native address no URL parser takes (an rdp address names no host) cannot be opened;
    // the local address behind it still can.
    if (!parsed.isValid() && !fallbackUrl) {
        co_return LinkOpenResult::failed(LinkErrorType::unknown, parsed.errorString());
    }
    const bool opened = parsed.isValid() && co_await UrlOpener::open(parsed);
    if (opened) {
        co_return LinkOpenResult::succeeded();
    }
    if (!fallbackUrl) {
        co_return LinkOpenResult::failed(LinkErrorType::noAppInstalled, kNoAppInstalled);
    }
    // A fallback that cannot be opened either is reported, not passed off as success.
    const QUrl fallback(*fallbackUrl, QUrl::StrictMode);
    bool fallbackOpened = false;
    if (fallback.isValid() && !fallback.scheme().isEmpty()) {
        fallbackOpened = co_await UrlOpener::open(fallback);
    }
    if (fallbackOpened) {
        co_return LinkOpenResult::succeeded();
    }
    co_return LinkOpenResult::failed(LinkErrorType::launchFailed, kFallbackFailed);
}

QCoro::Task<LinkOpenResult> LinkHandler::openWithFeedback(QPointer<QWidget> view, QString url,
                                                          std::optional<QString> fallbackUrl,
                                                          LinkSchemes schemes) const {
    LinkOpenResult result =
        co_await openLink(std::move(url), std::move(fallbackUrl), std::move(schemes));
    if (!result.success && view && view->isVisible()) {
        alerts_.showAlert(result.userFriendlyMessage(texts_));
    }
    co_return result;
}

}  // namespace drevik::runtime
