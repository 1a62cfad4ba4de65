/*
 * Sets the application's default font and palette. ensureKitReady() comes first, so that the kit's
 * fonts are registered before one becomes the default.
 */
#include "components/kit/KitTheme.h"

#include <QApplication>
#include <QPalette>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"

namespace drevik::components {

void KitTheme::applyTo(QApplication& application) {
    ensureKitReady();
    QApplication::setFont(KitFonts::text(14));
    QPalette palette = application.palette();
    // The text roles are set group by group because disabled text needs its own grey; setColor()
    // without a group, as used below, gives all groups the same colour.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, colours::navy);
        palette.setColor(QPalette::Inactive, role, colours::navy);
        palette.setColor(QPalette::Disabled, role, colours::disabledGrey);
    }
    palette.setColor(QPalette::Window, colours::white);
    palette.setColor(QPalette::Base, colours::white);
    palette.setColor(QPalette::Highlight, colours::cyan);
    palette.setColor(QPalette::HighlightedText, colours::white);
    palette.setColor(QPalette::Link, colours::linkBlue);
    QApplication::setPalette(palette);
}

}  // namespace drevik::components
