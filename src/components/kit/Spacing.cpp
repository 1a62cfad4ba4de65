/*
 * Makes a fixed-size empty widget that takes neither mouse nor keyboard input.
 */
#include "components/kit/Spacing.h"

namespace drevik::components {

Spacing::Spacing(int width, int height, QWidget* parent) : QWidget(parent) {
    setFixedSize(width, height);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace drevik::components
