#include <gtest/gtest.h>

#include <QApplication>

// The desktop services need an application object: the bus delivers calls through its event loop
// and the link feedback is about widgets.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
