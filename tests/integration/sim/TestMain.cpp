#include <gtest/gtest.h>

#include <QCoreApplication>

// The link and the processes under test deliver through the Qt event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
