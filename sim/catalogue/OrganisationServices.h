#pragma once

#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

// The services the demo organisation publishes to its users: several online, one offline, with
// and without localURIs and clientLaunch, then `extra` numbered ones online, each with an address
// of its own. Each is the raw record the platform sends.
class OrganisationServices {
public:
    OrganisationServices(std::string tenantId, std::string tenantName, int extra = 0);

    const Json& list() const { return services_; }
    // Null when no service has the id.
    const Json* byId(const std::string& id) const;
    // Takes the service with that id offline or back online; false when no service has the id.
    bool setActive(const std::string& id, bool active);
    // Gives the service with that id another name; false when no service has the id.
    bool rename(const std::string& id, const std::string& nickname);
    // Every service online or offline as published.
    void restorePublished() { services_ = published_; }

private:
    Json services_;
    Json published_;
};

}  // namespace drevik::sim
