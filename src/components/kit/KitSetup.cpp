/*
 * Does the set-up work inside the initialiser of a function-local static, which C++ runs once, at
 * the first call; later calls find it done.
 */
#include "components/kit/KitSetup.h"

#include <QAccessible>

#include "components/kit/KitAccessibleFactory.h"
#include "components/kit/KitFonts.h"
#include "components/kit/PlainTextLabels.h"

namespace drevik::components {

void ensureKitReady() {
    static const bool ready = [] {
        KitFonts::ensureRegistered();
        QAccessible::installFactory(kitAccessibleFactory);
        makeLabelsPlainText();
        return true;
    }();
    (void)ready;
}

}  // namespace drevik::components
