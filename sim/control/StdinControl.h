#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <string>

#include "sim/control/SimControl.h"

namespace drevik::sim {

// Reads control commands, one per line, from standard input and logs their results.
class StdinControl : public QObject {
    Q_OBJECT
public:
    explicit StdinControl(SimControl& control, QObject* parent = nullptr);

private:
    void readInput();

    SimControl& control_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string buffer_;
};

}  // namespace drevik::sim
