#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "components/kit/KitTheme.h"
#include "runtime/DrevikPreferences.h"

// Widgets need an application object for the whole run; preferences go to a directory of this
// run's own.
int main(int argc, char** argv) {
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication application(argc, argv);
    drevik::components::KitTheme::applyTo(application);
    drevik::runtime::DrevikPreferences::init([] { return QStringLiteral("en"); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
