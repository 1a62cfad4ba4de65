#pragma once

#include <QString>

namespace drevik::runtime {

// The user-facing texts of link failures in the current language. The app implements it over the
// text catalogue (the "invisible_services" texts), so this room does not depend on the catalogue.
class LinkTexts {
public:
    virtual ~LinkTexts() = default;
    virtual QString noAppInstalledToHandleThisLink() const = 0;
    virtual QString couldNotOpenLink() const = 0;
    virtual QString invalidUrlScheme() const = 0;
    virtual QString failedToOpenLink() const = 0;
    virtual QString linksOfTypeSchemeAreNotOpened(const QString& scheme) const = 0;
};

}  // namespace drevik::runtime
