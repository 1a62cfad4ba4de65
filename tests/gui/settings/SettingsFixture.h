#pragma once

#include <QComboBox>
#include <QString>

#include "../access/AccessFixture.h"
#include "models/SDKConfig.h"

namespace drevik::components {
class ModalOverlay;
}
namespace drevik::screens {
class SettingsContent;
}

namespace drevik::test {

// A signed-in client shell against the suite's drevikd-sim, with the service's configuration,
// DNS server and refresh period put back to their defaults before each test, and the
// application window shown so that dialogs open over it.
class SettingsSuite : public AccessSuite {
protected:
    void SetUp() override;

    // The application settings over the window, once the service's values have arrived.
    screens::SettingsContent& openSettings();
    // The dialog on top of the window, if one is open: its body's object name, e.g.
    // "restartConfirmation".
    components::ModalOverlay* topDialog();
    QString topDialogName();
    // Picks an entry of a drop-down as the user does.
    static void choose(QComboBox* menu, const QString& entry);

    // The client's web sign-in goes to the suite's drevikd-sim, whose port is its own.
    void useSimWebInterface();

    models::SDKConfig serviceConfig();
    QString serviceDns();
};

}  // namespace drevik::test
