#pragma once

#include <string>
#include <vector>

#include "sim/SimEndpoints.h"
#include "sim/faults/FaultInjector.h"

namespace drevik::sim {

// Writes answers to the client they belong to, applying the output faults: held and reversed,
// written in pieces, written twice. An answer whose client has gone is dropped.
class AnswerWriter {
public:
    AnswerWriter(SimEndpoints& endpoints, FaultInjector& faults)
        : endpoints_(endpoints), faults_(faults) {}

    void send(std::string line, quint64 generation);
    // Writes the answers held for a reversal that will not complete (the fault was withdrawn),
    // in reverse order, so that no request stays unanswered.
    void releaseHeld();

private:
    void write(const std::string& line);

    SimEndpoints& endpoints_;
    FaultInjector& faults_;
    std::vector<std::string> held_;
    quint64 heldGeneration_ = 0;
};

}  // namespace drevik::sim
