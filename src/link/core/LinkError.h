#pragma once

#include <stdexcept>
#include <string>

namespace drevik::link {

// Where a call to the service failed: the platform behind the service, the service's network
// layer, anything else inside the service, an answer or event the client cannot read, the link
// closed before the answer came, the endpoints that cannot be opened, or a local inconsistency.
enum class LinkErrorKind { platform, sdk, service, decode, linkClosed, transport, local };

// The one base of every failure the link raises, so a caller can catch them all in one place and
// decide by kind; each kind's own type carries its details.
class LinkError : public std::runtime_error {
public:
    LinkError(LinkErrorKind kind, const std::string& text)
        : std::runtime_error(text), kind_(kind) {}
    LinkErrorKind kind() const noexcept { return kind_; }
    // The text a user is shown after "Error: ": the service's own message where it gave one.
    virtual std::string userMessage() const { return what(); }
    // The service answered with an error of its own (platform, sdk or generic): what a user may
    // be shown, as opposed to a broken or closed link.
    bool isServiceAnswer() const noexcept {
        return kind_ == LinkErrorKind::platform || kind_ == LinkErrorKind::sdk ||
               kind_ == LinkErrorKind::service;
    }

private:
    LinkErrorKind kind_;
};

}  // namespace drevik::link
