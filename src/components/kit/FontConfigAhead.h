#pragma once

namespace drevik::components {

// Reading the system's font configuration (dozens of files under /etc/fonts on Linux) is the
// first thing any text needs and the longest part of it. Started on a thread of its own as the
// program starts, it runs while the application object and the window's state are built.
class FontConfigAhead {
public:
    // Starts the reading once; nothing where the system has no fontconfig.
    static void start();
    // Returns once what start() began is done; the font database is used only after this.
    static void wait();
};

}  // namespace drevik::components
