#pragma once

#include <QCoreApplication>

namespace drevik::i18n::test {

// Translators and child processes need an application object; one serves the whole run.
inline void ensureCoreApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "drevik_i18n_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

}  // namespace drevik::i18n::test
