#pragma once

#include <QString>
#include <QStringList>

#include <utility>

namespace drevik::runtime {

// The schemes an address may have to be handed to the desktop. Addresses come from the
// service, the organisation's service list and the settings; one with any other scheme (file:,
// javascript:, data:, an application's own scheme) would reach whatever program claims it.
class LinkSchemes {
public:
    // Web pages: http and https.
    static LinkSchemes web();
    // What the organisation's services are opened with: the web, shells, remote desktops and
    // file shares.
    static LinkSchemes services();
    // The fault report's e-mail.
    static LinkSchemes mail();

    // Schemes compare without regard to case, as URLs define them.
    bool allows(const QString& scheme) const;

private:
    explicit LinkSchemes(QStringList names) : names_(std::move(names)) {}

    QStringList names_;
};

}  // namespace drevik::runtime
