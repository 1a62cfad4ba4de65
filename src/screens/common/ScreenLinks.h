#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "runtime/LinkSchemes.h"
#include "runtime/LinkTexts.h"

class QWidget;

namespace drevik::i18n {
class LocaleSettings;
}
namespace drevik::runtime {
class AlertSink;
}

namespace drevik::screens {

// How the screens open outside addresses (web console pages, downloads, the single sign-on page):
// the desktop's handler for the address, and with feedback a failure in the message bar. A test,
// which has no browser, puts an opener of its own in the desktop's place.
class ScreenLinks : public runtime::LinkTexts {
public:
    using Opener = std::function<void(const QString& url)>;

    // Both must outlive the links.
    ScreenLinks(const i18n::LocaleSettings& locale, runtime::AlertSink& alerts);

    // Only addresses whose scheme `schemes` allows are opened (web pages unless said otherwise).
    void openLink(const QString& url,
                  const runtime::LinkSchemes& schemes = runtime::LinkSchemes::web()) const;
    // openLink, and when no handler took the address while `view` is on screen, why.
    void openWithFeedback(QWidget* view, const QString& url) const;
    // The same, with an address to open instead when no handler takes `url` (a service's native
    // address, with its local address behind it). A test's opener sees `url` alone.
    void openWithFeedback(QWidget* view, const QString& url, const std::optional<QString>& fallback,
                          const runtime::LinkSchemes& schemes = runtime::LinkSchemes::web()) const;
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // The web console's page at `path` ("/auth/signup").
    static QString consolePage(const QString& path);

    QString noAppInstalledToHandleThisLink() const override;
    QString couldNotOpenLink() const override;
    QString invalidUrlScheme() const override;
    QString failedToOpenLink() const override;
    QString linksOfTypeSchemeAreNotOpened(const QString& scheme) const override;

private:
    const i18n::LocaleSettings& locale_;
    runtime::AlertSink& alerts_;
    Opener opener_;
};

}  // namespace drevik::screens
