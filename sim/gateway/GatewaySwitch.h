#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drevik::sim {

// Whether the gateway mode is on, which data sources it serves and which route carries them.
// The gateway-mode start only switches it on; the next privacy route started while it is on and
// carries nothing becomes its route.
class GatewaySwitch {
public:
    bool on() const { return on_; }
    const std::vector<std::string>& dataSources() const { return dataSources_; }
    const std::optional<int>& routeId() const { return routeId_; }

    void switchOn(std::vector<std::string> dataSources) {
        on_ = true;
        dataSources_ = std::move(dataSources);
    }
    void switchOff() {
        on_ = false;
        dataSources_.clear();
        routeId_.reset();
    }
    void carry(int routeId) { routeId_ = routeId; }

    // The next `count` gateway-mode starts fail and leave the gateway as it is.
    void failNextStarts(int count) { failuresLeft_ = count; }
    // Takes one of the failures asked for; false when none is left.
    bool takeFailure() {
        if (failuresLeft_ <= 0) {
            return false;
        }
        --failuresLeft_;
        return true;
    }

private:
    bool on_ = false;
    std::vector<std::string> dataSources_;
    std::optional<int> routeId_;
    int failuresLeft_ = 0;
};

}  // namespace drevik::sim
