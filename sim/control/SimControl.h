#pragma once

#include <string>

namespace drevik::sim {

class SimService;

// The answer to one control command.
struct ControlResult {
    bool ok = true;
    std::string message;
    // Lines shown before the result line (the help text).
    std::string preface;

    // The preface, then "ok", "ok <message>" or "error: <message>"; the last line is always
    // the result.
    std::string line() const;
};

// Runs control commands (the list is kControlHelp) against the service. Shared by standard
// input and the control endpoint.
class SimControl {
public:
    explicit SimControl(SimService& service) : service_(service) {}

    ControlResult execute(const std::string& command);

private:
    ControlResult fail(const std::string& arguments);
    ControlResult lose(const std::string& arguments);
    ControlResult consumption(const std::string& arguments);
    ControlResult serviceStatus(const std::string& arguments);
    ControlResult serviceName(const std::string& arguments);

    SimService& service_;
};

}  // namespace drevik::sim
