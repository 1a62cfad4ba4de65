#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace drevik::sim {

// Turns SIGTERM and SIGINT into a clean quit of the event loop: the signal handler only writes a
// byte to a pipe, and the loop reads it and quits.
class SignalQuit : public QObject {
    Q_OBJECT
public:
    explicit SignalQuit(QObject* parent = nullptr);
    ~SignalQuit() override;

private:
    void received();

    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace drevik::sim
