#pragma once

namespace drevik::components {

// Registers the kit's fonts and its screen-reader support with the application and makes plain
// text the labels' format (PlainTextLabels). Every control calls it when it is made; only the
// first call does anything.
void ensureKitReady();

}  // namespace drevik::components
