#pragma once

#include <gtest/gtest.h>

#include "ShellSim.h"

namespace drevik::test {

// A test suite that shares one drevikd-sim: the process starts once, and each test puts back
// whatever faults and settings the one before left.
class ShellSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sim_ = new ShellSim;
        ASSERT_TRUE(sim_->start());
    }
    static void TearDownTestSuite() {
        delete sim_;
        sim_ = nullptr;
    }
    void SetUp() override { sim_->restoreDefaults(); }

    static ShellSim& sim() { return *sim_; }

private:
    inline static ShellSim* sim_ = nullptr;
};

}  // namespace drevik::test
