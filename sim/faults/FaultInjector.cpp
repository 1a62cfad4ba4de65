/*
 * Holds the faults to apply and counts them off as requests and answers use them up. The setters
 * arm a fault; the take and count calls both ask and consume, so they must be called once per
 * request or answer.
 */
#include "sim/faults/FaultInjector.h"

namespace drevik::sim {

void FaultInjector::fail(const std::string& procedure, SimReply error, int times) {
    failures_[procedure] = Failure{std::move(error), times};
}

void FaultInjector::stopFailing(const std::string& procedure) {
    failures_.erase(procedure);
}

std::optional<SimReply> FaultInjector::takeFailure(const std::string& procedure) {
    const auto found = failures_.find(procedure);
    if (found == failures_.end()) {
        return std::nullopt;
    }
    SimReply error = found->second.error;
    // A count of 2 serves two requests, and the second erases the entry. Zero or a negative count
    // is not counted down and lasts until it is removed.
    if (found->second.remaining > 0 && --found->second.remaining == 0) {
        failures_.erase(found);
    }
    return error;
}

void FaultInjector::delay(const std::string& procedure, int ms) {
    if (ms <= 0) {
        delays_.erase(procedure);
    } else {
        delays_[procedure] = ms;
    }
}

int FaultInjector::delayFor(const std::string& procedure) const {
    if (const auto own = delays_.find(procedure); own != delays_.end()) {
        return own->second;
    }
    if (const auto all = delays_.find("*"); all != delays_.end()) {
        return all->second;
    }
    return 0;
}

bool FaultInjector::countRequest() {
    if (exitAfter_ <= 0) {
        return false;
    }
    // Set to 3, this gives false, false, true, and the counter then rests at 0, which means off.
    return --exitAfter_ == 0;
}

bool FaultInjector::take(int& counter) {
    if (counter <= 0) {
        return false;
    }
    --counter;
    return true;
}

void FaultInjector::clear() {
    failures_.clear();
    delays_.clear();
    reverseBatch_ = 0;
    split_ = 0;
    duplicate_ = 0;
    exitAfter_ = 0;
}

}  // namespace drevik::sim
