#include <gtest/gtest.h>

#include <QApplication>

#include "components/kit/KitTheme.h"

// Widgets need an application object for the whole run; the kit's theme makes the toolkit's own
// parts look as they do in the client.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    drevik::components::KitTheme::applyTo(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
