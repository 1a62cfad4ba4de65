/*
 * Makes the plain drop-down that the settings rows share, with one font and an accessible name.
 */
#include "screens/settings/SettingsControls.h"

#include <QComboBox>
#include <QLabel>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"

namespace drevik::screens {

QComboBox* settingsDropDown(const QStringList& entries, const QString& name, QWidget* parent) {
    auto* menu = new QComboBox(parent);
    menu->addItems(entries);
    menu->setAccessibleName(name);
    menu->setFont(components::KitFonts::text(14));
    // Focus comes by Tab or click, not by the mouse wheel.
    menu->setFocusPolicy(Qt::StrongFocus);
    return menu;
}

}  // namespace drevik::screens
