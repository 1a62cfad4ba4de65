// Compiled twice: into the tests as is, and on its own with DREVIK_USE_MISSING_KEY, a build that
// must fail because the catalogue has no such key.
#include "i18n/Catalogue.h"

namespace drevik::i18n {

QString accessorUse(const Translations& translations) {
#ifdef DREVIK_USE_MISSING_KEY
    return translations.common().notAKey();
#else
    return translations.common().ok();
#endif
}

}  // namespace drevik::i18n
