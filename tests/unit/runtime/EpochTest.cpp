// Work that waits through an epoch's ticket ends at that wait once its object is gone or the
// epoch has moved on, and the helper that starts unawaited work lets that end pass quietly.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "runtime/Detached.h"
#include "runtime/Epoch.h"
#include "support/AwaitTask.h"

using drevik::runtime::Epoch;
using drevik::runtime::WorkAbandoned;
using namespace std::chrono_literals;

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "epoch_test";
    static char* argv[] = {name, nullptr};
    [[maybe_unused]] static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

QCoro::Task<int> answerLater(int value) {
    co_await QCoro::sleepFor(20ms);
    co_return value;
}

// Waits through a ticket taken now; `meanwhile` runs while it waits.
QCoro::Task<int> waitThrough(const Epoch& epoch, std::function<void()> meanwhile) {
    const Epoch::Ticket wanted = epoch.ticket();
    QTimer::singleShot(0, meanwhile);
    co_return co_await wanted(answerLater(7));
}

TEST(EpochTest, AWaitEndsWhenTheOwnerGoesOrTheEpochMovesOnAndGivesTheResultOtherwise) {
    application();
    struct Case {
        const char* name;
        bool advance;
        bool destroyOwner;
        bool abandoned;
    };
    const Case cases[] = {
        {"nothing happens", false, false, false},
        {"a reset moves the epoch on", true, false, true},
        {"the owner is destroyed", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<QObject>();
        // Held apart from the owner so the test can still read the result once it is gone.
        auto epoch = std::make_unique<Epoch>(owner.get());
        const Epoch::Ticket before = epoch->ticket();
        auto task = waitThrough(*epoch, [&] {
            if (c.advance) {
                epoch->advance();
            }
            if (c.destroyOwner) {
                owner.reset();
            }
        });
        if (c.abandoned) {
            EXPECT_THROW(drevik::test::await(std::move(task)), WorkAbandoned);
            EXPECT_FALSE(before.stillWanted());
        } else {
            EXPECT_EQ(drevik::test::await(std::move(task)), 7);
            EXPECT_TRUE(before.stillWanted());
        }
    }
}

TEST(EpochTest, UnawaitedWorkThatIsAbandonedEndsWithoutAFailure) {
    application();
    QObject owner;
    Epoch epoch(&owner);
    bool resumed = false;
    drevik::runtime::runDetached(
        [](Epoch::Ticket wanted, bool& after) -> QCoro::Task<void> {
            co_await wanted(QCoro::sleepFor(20ms));
            after = true;
        }(epoch.ticket(), resumed),
        "abandoned work");
    epoch.advance();
    drevik::test::await(QCoro::sleepFor(60ms));
    EXPECT_FALSE(resumed);
}

}  // namespace
