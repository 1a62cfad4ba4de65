#pragma once

#include <map>
#include <optional>
#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

// The faults tests and demos ask for: errors and delays per procedure, answers held and sent in
// reverse order, written in pieces or twice, and an exit when a given request arrives.
class FaultInjector {
public:
    // Answer `procedure` with this error, `times` times (-1: until cleared).
    void fail(const std::string& procedure, SimReply error, int times);
    void stopFailing(const std::string& procedure);
    // The error to answer a request with, counting it off.
    std::optional<SimReply> takeFailure(const std::string& procedure);

    // "*" delays every procedure that has no delay of its own; 0 removes the delay.
    void delay(const std::string& procedure, int ms);
    int delayFor(const std::string& procedure) const;

    void reverseNext(int count) { reverseBatch_ = count; }
    int reverseBatch() const { return reverseBatch_; }
    void reverseDone() { reverseBatch_ = 0; }
    void splitNext(int count) { split_ = count; }
    bool takeSplit() { return take(split_); }
    void duplicateNext(int count) { duplicate_ = count; }
    bool takeDuplicate() { return take(duplicate_); }

    // Exit when the n-th request from now arrives; 0: never.
    void exitAfter(int requests) { exitAfter_ = requests; }
    // Counts a request; true when the service is to exit on it.
    bool countRequest();

    void clear();

private:
    static bool take(int& counter);

    struct Failure {
        SimReply error;
        int remaining;
    };
    std::map<std::string, Failure> failures_;
    std::map<std::string, int> delays_;
    int reverseBatch_ = 0;
    int split_ = 0;
    int duplicate_ = 0;
    int exitAfter_ = 0;
};

}  // namespace drevik::sim
