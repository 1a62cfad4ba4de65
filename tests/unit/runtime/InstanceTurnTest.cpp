// The turn that two starts at the same moment take to find out whether an instance runs.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <memory>

#include "runtime/InstanceTurn.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

TEST(InstanceTurn, OneStartHoldsItAndTheNextTakesItOnceReleased) {
    QTemporaryDir directory;
    const QString path = directory.filePath("instance.lock");
    auto first = std::make_unique<runtime::InstanceTurn>(path, 0ms);
    ASSERT_TRUE(first->held());
    // A start that may not wait gets no turn while another holds it.
    EXPECT_FALSE(runtime::InstanceTurn(path, 0ms).held());
    std::future<bool> waiting = std::async(
        std::launch::async, [&path] { return runtime::InstanceTurn(path, 1min).held(); });
    first->release();
    EXPECT_TRUE(waiting.get());
    // Released by the one that went, the file left in place is free for the next start.
    EXPECT_TRUE(runtime::InstanceTurn(path, 0ms).held());
    first.reset();
    // A turn in a directory that does not exist cannot be had, and says so.
    EXPECT_FALSE(runtime::InstanceTurn(directory.filePath("missing/instance.lock"), 0ms).held());
}

}  // namespace
