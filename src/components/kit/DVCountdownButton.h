#pragma once

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "components/kit/DVButtonType.h"
#include "runtime/Epoch.h"

namespace drevik::components {

class DVButton;
class KitClock;
class KitTimer;

// The connect button while a route waits to retry: it counts the seconds down to the next try,
// once per second, and shows its plain label for the last second. Each period comes from the
// period source; the button asks again whenever a period ends.
class DVCountdownButton : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // The next period in whole seconds, or nothing (then one second).
        std::function<QCoro::Task<std::optional<int>>()> periodSource{};
        std::function<void()> onPressed{};
        std::function<bool()> isDisabled{};
        std::function<QString(int remaining)> countdownLabel{};
        std::function<QString()> plainLabel{};
        std::function<DVButtonType()> typeSource{};
        int height = 40;
        std::optional<int> width{};
        // The system clock when not given; must outlive the button.
        KitClock* clock = nullptr;
    };

    static constexpr int kInitialRemaining = 30;

    explicit DVCountdownButton(Options options, QWidget* parent = nullptr);
    ~DVCountdownButton() override;

    int remaining() const { return remaining_; }
    // Asks the disabled test, the type source and the label builders again.
    void refresh();

    DVButton* button() const { return button_; }
    bool isCounting() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QCoro::Task<void> fetchPeriod();
    void startPeriod(int seconds);
    void tick();
    void stopTimers();

    Options options_;
    KitClock& clock_;
    DVButton* button_;
    std::unique_ptr<KitTimer> ticker_;
    std::unique_ptr<KitTimer> periodTimer_;
    int remaining_ = kInitialRemaining;
    // Moved on when the button hides: a period asked for while it showed is not used.
    runtime::Epoch shown_{this};
    bool fetching_ = false;
};

}  // namespace drevik::components
