#include <gtest/gtest.h>

#include <QCoreApplication>

// The tool runs as a process of its own; its output is read on this event loop.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
