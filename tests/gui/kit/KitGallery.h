#pragma once

#include <QString>
#include <QWidget>

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::test {

class ManualKitClock;

// Pages that show every control of the kit in its states, for the screenshots reviewed by eye and
// for tests that need a realistic screen.
struct KitGallery {
    // A white window of the client's kind, to hold a page.
    static QWidget* window(QSize size);

    static QWidget* buttonsPage(const i18n::LocaleSettings& settings);
    static QWidget* inputsPage(const i18n::LocaleSettings& settings);
    static QWidget* displaysPage(const i18n::LocaleSettings& settings, ManualKitClock& clock);
    static QWidget* tablePage();

    // A small grey caption above a group of controls.
    static QWidget* caption(const QString& text);
};

}  // namespace drevik::test
