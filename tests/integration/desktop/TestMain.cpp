#include <gtest/gtest.h>

#include <QCoreApplication>

// The notification server and the links to the service run on this event loop.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
