#include <gtest/gtest.h>

#include <QCoreApplication>

#include "config/BuildConfig.h"

// The client resumes its callers through the event loop, so the whole run has an application
// object. The pipe reader runs at full speed here: the tests are about what is read, not when.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    drevik::config::setPipeTuning({64 * 1024, std::chrono::milliseconds(0)});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
