/*
 * Builds the organisation's service records once, in the constructor, then finds or edits them by
 * id. Small helpers assemble the JSON pieces, the constructor gathers five fixed records and the
 * numbered extras in services_, and published_ keeps a copy of that first state. Edits touch
 * services_ alone, which is why restorePublished can undo them by copying back.
 */
#include "sim/catalogue/OrganisationServices.h"

#include <cstdio>

namespace drevik::sim {

namespace {
// Fills the fields that all records share. localURIs and clientLaunch are left out here, so a
// record lacks those keys altogether unless the constructor adds them.
Json service(const char* id, const char* nickname, const char* publicIp, const char* localIp,
             bool active, const Json& tenant) {
    Json status = Json::object();
    status["active"] = active;
    Json record = Json::object();
    record["_id"] = id;
    record["nickname"] = nickname;
    record["publicIP"] = publicIp;
    record["localIP"] = localIp;
    record["tenant"] = tenant;
    record["status"] = status;
    return record;
}

Json localUri(const char* scheme, const char* ip, int port, const char* path) {
    Json uri = Json::object();
    uri["scheme"] = scheme;
    uri["ip"] = ip;
    uri["port"] = port;
    uri["path"] = path;
    return uri;
}

Json launch(const char* nativeUri) {
    Json result = Json::object();
    result["method"] = "os";
    result["nativeUri"] = nativeUri;
    return result;
}
}  // namespace

OrganisationServices::OrganisationServices(std::string tenantId, std::string tenantName,
                                           int extra) {
    Json tenant = Json::object();
    tenant["_id"] = tenantId;
    tenant["name"] = tenantName;

    Json wiki = service("65a1b2c3d4e5f60718293a01", "Team Wiki", "203.0.113.40", "10.20.0.11", true,
                        tenant);
    wiki["localURIs"] = Json::array({localUri("https", "10.20.0.11", 8443, "/wiki")});

    Json git = service("65a1b2c3d4e5f60718293a02", "Git Server", "203.0.113.41", "10.20.0.12", true,
                       tenant);
    git["clientLaunch"] = launch("ssh://git@10.20.0.12:22");

    Json desktop = service("65a1b2c3d4e5f60718293a03", "Remote Desktop", "198.51.100.40",
                           "10.20.0.13", true, tenant);
    desktop["localURIs"] = Json::array({localUri("rdp", "10.20.0.13", 3389, "")});
    desktop["clientLaunch"] = launch("rdp://full%20address=s:10.20.0.13:3389");

    Json mail =
        service("65a1b2c3d4e5f60718293a04", "Mail", "198.51.100.41", "10.20.0.15", true, tenant);
    Json mailUri = localUri("https", "10.20.0.15", 443, "/owa");
    mailUri["host"] = "mail.drevik.internal";
    mailUri["queries"] = Json{{"lang", "en"}};
    mail["localURIs"] = Json::array({mailUri});

    // The one service that starts offline. Its localIP is a whole URL with scheme and port, so a
    // reader of that field meets both this form and bare addresses.
    Json builds = service("65a1b2c3d4e5f60718293a05", "Build Farm", "192.0.2.40",
                          "http://10.20.0.14:8080", false, tenant);

    services_ = Json::array({wiki, git, desktop, mail, builds});
    // Numbered after the demo ones, in the benchmarking range (198.18.0.0/15) so that no address
    // repeats a demo one.
    for (int number = 1; number <= extra; ++number) {
        // Room for 24 characters and the terminating null: "65b0" and the number as 20 hex digits,
        // so 26 ends in 1a. The demo ids are as long but start with 65a1, so the two groups cannot
        // clash.
        char id[25];
        std::snprintf(id, sizeof id, "65b0%020x", number);
        const std::string name = "Service " + std::to_string(number);
        // The last octet runs from 1 to 250, then the third moves on: 249 gives 0.250 and 250
        // gives 1.1. The third octet reaches 255 at number 63999, the highest that still makes an
        // address.
        const std::string host =
            std::to_string(number / 250) + "." + std::to_string(number % 250 + 1);
        const std::string publicIp = "198.18." + host;
        const std::string localIp = "198.19." + host;
        Json numbered = service(id, name.c_str(), publicIp.c_str(), localIp.c_str(), true, tenant);
        numbered["localURIs"] = Json::array({localUri("https", localIp.c_str(), 8443, "/app")});
        services_.push_back(std::move(numbered));
    }
    // Copied last, so that the numbered records are in it too; one added to services_ later would
    // vanish on restorePublished.
    published_ = services_;
}

// The pointer leads into services_ itself. It shows later edits, but must not be kept across
// restorePublished, which replaces the whole array.
const Json* OrganisationServices::byId(const std::string& id) const {
    for (const Json& record : services_) {
        if (record.value("_id", "") == id) {
            return &record;
        }
    }
    return nullptr;
}

bool OrganisationServices::rename(const std::string& id, const std::string& nickname) {
    for (Json& record : services_) {
        if (record.value("_id", "") == id) {
            record["nickname"] = nickname;
            return true;
        }
    }
    return false;
}

bool OrganisationServices::setActive(const std::string& id, bool active) {
    bool found = false;
    for (Json& record : services_) {
        if (record.value("_id", "") == id) {
            record["status"]["active"] = active;
            found = true;
        }
    }
    return found;
}

}  // namespace drevik::sim
