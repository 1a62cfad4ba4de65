/*
 * Implements the kit's clock with QTimer: each created timer belongs to its caller and fires
 * through the event loop of the thread that made it.
 */
#include "components/kit/KitClock.h"

#include <QTimer>

namespace drevik::components {
namespace {

class SystemTimer : public KitTimer {
public:
    SystemTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Copied: the callback may restart or drop this timer.
            auto fire = fire_;
            if (fire) {
                fire();
            }
        });
    }

    void start(std::chrono::milliseconds interval, bool repeating,
               std::function<void()> fire) override {
        // Replacing the callback first means that a restart never runs the previous one.
        fire_ = std::move(fire);
        timer_.setSingleShot(!repeating);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(interval);
    }

    void stop() override {
        timer_.stop();
        // Dropping the callback also releases whatever it captured.
        fire_ = nullptr;
    }

    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

class SystemClock : public KitClock {
public:
    std::unique_ptr<KitTimer> createTimer() override { return std::make_unique<SystemTimer>(); }
};

}  // namespace

// One clock is shared by the whole program; callers get a reference and must not delete it.
KitClock& KitClock::system() {
    static SystemClock clock;
    return clock;
}

}  // namespace drevik::components
