#pragma once

#include <nlohmann/json.hpp>

#include "models/Json.h"

namespace drevik::test {

// A service record of the organisation as the service sends it.
inline models::Json serviceRecord() {
    return models::Json::parse(R"({
        "_id": "svc-1", "nickname": "Wiki", "publicIP": "203.0.113.7",
        "localIP": "http://10.8.0.3:8080/wiki", "tenant": {"name": "Acme"},
        "status": {"active": true}, "extra": [1, 2, 3]
    })");
}

inline models::Json routeRecord() {
    return models::Json::parse(R"({
        "id": 4, "pu1": "1.1.1.1", "pu2": "2.2.2.2", "ps1": "3.3.3.3", "ps2": "4.4.4.4",
        "pr": "5.5.5.5", "status": "ROUTE_ACTIVE", "mode": "privacy"
    })");
}

}  // namespace drevik::test
