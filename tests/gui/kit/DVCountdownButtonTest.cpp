/*
 * Drives the countdown button with a manual clock and a period source under the test's control, so
 * no real second passes. The button asks the source when shown and counts down from the answer; at
 * the end of the period, or after an empty answer, it asks again. Gate holds an answer back to
 * test what happens while a question is open, and immediate coroutines stand for sources that know
 * nothing or fail. Gate is a Q_OBJECT class inside a source file, so the moc output has to be
 * included at the end.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

#include "KitTestSupport.h"
#include "ManualKitClock.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCountdownButton.h"

using namespace drevik::components;
using drevik::test::ManualKitClock;

namespace {

// Holds the period source's answer until the test gives it: answer(n) yields n seconds,
// answer(0) yields nothing.
class Gate : public QObject {
    Q_OBJECT
public:
    // Counts the questions begun, answered or not.
    int asked = 0;
    // The awaiting task resumes from the event loop.
    void answer(int seconds) {
        // The signal must come before the draining: it makes the waiting task ready, and the event
        // loop then runs it on.
        emit opened(seconds);
        drevik::test::drainEvents();
    }
signals:
    void opened(int seconds);
};

QCoro::Task<std::optional<int>> waitForGate(Gate* gate) {
    // Raised before the task first suspends, so a test sees the question as soon as the button has
    // asked. An answer given while no task waits here is lost, since a signal isn't kept.
    ++gate->asked;
    const int seconds = co_await qCoro(gate, &Gate::opened);
    co_return seconds > 0 ? std::optional<int>(seconds) : std::nullopt;
}

struct Fixture {
    // The callbacks capture this, so a Fixture must stay where it was built; a test that needs one
    // on the heap builds it there with make_unique.
    explicit Fixture(std::function<QCoro::Task<std::optional<int>>()> source) {
        button = std::make_unique<DVCountdownButton>(DVCountdownButton::Options{
            .periodSource = std::move(source),
            .onPressed = [this] { ++presses; },
            .isDisabled = [this] { return disabled; },
            .countdownLabel = [](int s) { return QString("Retrying in %1s").arg(s); },
            .plainLabel = [] { return QString("Retrying"); },
            .typeSource = [] { return DVButtonType::secondary; },
            .height = 40,
            .clock = &clock});
    }
    QString label() const { return button->button()->label(); }

    // Declared before the button, which holds a pointer to it, so the button is destroyed first.
    ManualKitClock clock;
    int presses = 0;
    bool disabled = false;
    std::unique_ptr<DVCountdownButton> button;
};

TEST(DVCountdownButton, CountsDownEverySecondThenShowsThePlainLabelAndStartsOver) {
    Gate gate;
    Fixture f([&gate] { return waitForGate(&gate); });
    f.button->show();
    EXPECT_EQ(f.label(), "Retrying in 30s") << "until the source first answers";
    EXPECT_EQ(f.button->button()->type(), DVButtonType::secondary);
    ASSERT_EQ(gate.asked, 1);

    gate.answer(5);
    QStringList seen{f.label()};
    // After the answer 5 the label shows 5, then 4, 3 and 2. On the fourth tick one second is
    // left, and the plain label already replaces "in 1s".
    for (int second = 1; second <= 4; ++second) {
        f.clock.advanceSeconds(1);
        seen.append(f.label());
    }
    EXPECT_EQ(seen, (QStringList{"Retrying in 5s", "Retrying in 4s", "Retrying in 3s",
                                 "Retrying in 2s", "Retrying"}));
    EXPECT_EQ(gate.asked, 1);

    // At the end of the period the source is asked again; meanwhile the label stays plain.
    f.clock.advanceSeconds(1);
    EXPECT_EQ(gate.asked, 2);
    EXPECT_EQ(f.label(), "Retrying");
    f.clock.advanceSeconds(3);
    EXPECT_EQ(f.label(), "Retrying");
    gate.answer(3);
    EXPECT_EQ(f.label(), "Retrying in 3s");

    QTest::mouseClick(f.button->button(), Qt::LeftButton);
    EXPECT_EQ(f.presses, 1);
    // Changing the flag alone does nothing yet; the button learns of it when the clock moves on
    // one second.
    f.disabled = true;
    f.clock.advanceSeconds(1);
    EXPECT_FALSE(f.button->button()->isEnabled()) << "the disabled test is asked at each tick";
}

TEST(DVCountdownButton, ASourceWithoutAnswerShowsThePlainLabelAndIsAskedEverySecond) {
    int asked = 0;
    // This coroutine finishes without ever suspending, so the empty answer is there as soon as the
    // button is shown, with no events to drain.
    Fixture f([&asked]() -> QCoro::Task<std::optional<int>> {
        ++asked;
        co_return std::nullopt;
    });
    f.button->show();
    EXPECT_EQ(f.label(), "Retrying");
    EXPECT_EQ(asked, 1);
    f.clock.advanceSeconds(1);
    EXPECT_EQ(asked, 2);
    f.clock.advanceSeconds(3);
    // One question at show, one after the first second and three more make 5.
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(f.label(), "Retrying");
}

TEST(DVCountdownButton, ASourceThatFailsCountsAsNoAnswer) {
    int asked = 0;
    Fixture f([&asked]() -> QCoro::Task<std::optional<int>> {
        ++asked;
        // The co_return below is never reached, but it makes the lambda a coroutine. The exception
        // is therefore kept in the task and meets the button when it awaits, not when it calls the
        // source.
        throw std::runtime_error("service away");
        co_return 5;
    });
    f.button->show();
    EXPECT_EQ(f.label(), "Retrying");
    f.clock.advanceSeconds(2);
    // One question at show and one for each of the two seconds: a failure doesn't end the asking.
    EXPECT_EQ(asked, 3);
}

TEST(DVCountdownButton, OffScreenItStopsItsTimersAndIgnoresALateAnswer) {
    Gate gate;
    Fixture f([&gate] { return waitForGate(&gate); });
    f.button->show();
    gate.answer(5);
    EXPECT_EQ(f.clock.activeTimers(), 2);

    f.button->hide();
    EXPECT_EQ(f.clock.activeTimers(), 0);
    // Ten seconds would outlast the 5 second period, so an unchanged count and label prove that
    // nothing ran while hidden.
    f.clock.advanceSeconds(10);
    EXPECT_EQ(gate.asked, 1);
    EXPECT_EQ(f.label(), "Retrying in 5s");

    // Shown again it asks afresh; an answer that arrives after it left again changes nothing.
    f.button->show();
    EXPECT_EQ(gate.asked, 2);
    f.button->hide();
    // The task from the second show is still waiting and does receive 7; the button must drop it
    // because it is hidden again.
    gate.answer(7);
    EXPECT_EQ(f.clock.activeTimers(), 0);
    EXPECT_EQ(f.label(), "Retrying in 5s");
}

TEST(DVCountdownButton, AnAnswerAfterTheButtonIsGoneIsDropped) {
    Gate gate;
    auto f = std::make_unique<Fixture>([&gate] { return waitForGate(&gate); });
    f->button->show();
    ASSERT_EQ(gate.asked, 1);
    // Just the button is destroyed. The gate, the waiting task and the clock remain, so the late
    // answer has somewhere to arrive and the timers can still be counted.
    f->button.reset();
    gate.answer(5);
    drevik::test::drainEvents();
    EXPECT_EQ(f->clock.activeTimers(), 0);
}

}  // namespace

#include "DVCountdownButtonTest.moc"
