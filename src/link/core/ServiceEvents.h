#pragma once

#include "link/core/LinkError.h"

#include <string>

#include "link/core/RPCEnvelope.h"
#include "models/UserRouteStatus.h"

namespace drevik::link {

// The event records the service pushes. Each reads its body (throwing EventDecodeError when a
// required key is missing, null or of the wrong type) and writes it back with "type" first.

class EventDecodeError : public LinkError {
public:
    explicit EventDecodeError(const std::string& message)
        : LinkError(LinkErrorKind::decode, message) {}
};

enum class ConsumptionThreshold { normal, warning, critical, exceeded, severly_exceeded };

// Upper-cases the text first; an absent or unknown text is `normal`.
ConsumptionThreshold consumptionThresholdFromText(const std::string& text);
std::string_view wireText(ConsumptionThreshold threshold);

struct UserRouteEventArgs {
    static constexpr const char* kType = "UserRouteStatus";
    int routeId = 0;
    models::UserRouteStatus status = models::UserRouteStatus::PENDING_START;

    static UserRouteEventArgs fromJson(const Json& json);
    Json toJson() const;
};

struct TokenManagerEventArgs {
    static constexpr const char* kType = "UserTokenStatus";
    bool isTokenValid = true;

    static TokenManagerEventArgs fromJson(const Json& json);
    Json toJson() const;
};

struct DataConsumptionEventArgs {
    static constexpr const char* kType = "UserDataConsumptionStatus";
    ConsumptionThreshold threshold = ConsumptionThreshold::normal;
    double monthlyPercentUsed = 0;
    double dailyPercentUsed = 0;
    std::string message;
    bool isDaily = false;

    static DataConsumptionEventArgs fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace drevik::link
