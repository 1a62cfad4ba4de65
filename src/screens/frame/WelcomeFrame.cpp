/*
 * Stacks a top bar above the given screen with no margins or gap; the layout makes the screen this
 * frame's child, and its stretch gives it the remaining height.
 */
#include "screens/frame/WelcomeFrame.h"

#include <QVBoxLayout>

#include "screens/frame/DVTopbar.h"

namespace drevik::screens {

WelcomeFrame::WelcomeFrame(const i18n::LocaleSettings& locale, QWidget* screen, QWidget* parent)
    : QWidget(parent), screen_(screen) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DVTopbar(locale, true, this));
    column->addWidget(screen, 1);
}

}  // namespace drevik::screens
