#pragma once

#include <functional>

#include <QString>

namespace drevik::runtime {

// The few settings the client keeps itself; everything else lives in the service. The store is the
// platform's per-user one: the registry on Windows, an INI file in the user's config directory
// elsewhere. Every key carries the prefix "drevik_". Used from the UI thread only.
class DrevikPreferences {
public:
    // The language to use when none is stored; the app passes the text catalogue's own matching of
    // the device's locale so that this room stays free of the catalogue.
    using DeviceLanguage = std::function<QString()>;

    static constexpr const char* kKeyPrefix = "drevik_";

    // Opens (or reopens) the store. Without a device-language source the system locale's language
    // code is used.
    static void init(DeviceLanguage deviceLanguage = {});

    static QString storedLanguage();
    static void setLanguage(const QString& language);
    static bool storedKillSwitch();
    static void setKillSwitch(bool enabled);
    static bool storedAutoReconnect();
    static void setAutoReconnect(bool enabled);
    // The folder of the file the user last picked in one of the client's file dialogs; empty
    // before the first.
    static QString lastFileFolder();
    static void setLastFileFolder(const QString& folder);
};

}  // namespace drevik::runtime
