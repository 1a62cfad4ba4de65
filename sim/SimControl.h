#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <string>

namespace drevik::sim {

class SimService;

// Reads control commands from standard input: "event <json>", "disconnect", "quit".
class SimControl : public QObject {
    Q_OBJECT
public:
    explicit SimControl(SimService& service, QObject* parent = nullptr);

    // Runs one command line; returns false for an unknown or malformed one.
    bool execute(const std::string& command);

private:
    void readInput();

    SimService& service_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string buffer_;
};

}  // namespace drevik::sim
