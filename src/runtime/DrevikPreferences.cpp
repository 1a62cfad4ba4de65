#include "runtime/DrevikPreferences.h"

#include <memory>

#include <QLocale>
#include <QSettings>

namespace drevik::runtime {
namespace {

struct Store {
    std::unique_ptr<QSettings> settings;
    DrevikPreferences::DeviceLanguage deviceLanguage;
};

Store& store() {
    static Store instance;
    return instance;
}

QString systemLanguage() {
    return QLocale::languageToCode(QLocale::system().language());
}

// Reading before init still finds the user's values rather than silently using defaults.
QSettings& settings() {
    if (!store().settings) {
        DrevikPreferences::init();
    }
    return *store().settings;
}

QString prefixed(const char* key) {
    return QLatin1String(DrevikPreferences::kKeyPrefix) + QLatin1String(key);
}

// A value that is neither true nor false (edited by hand, written by something else) counts as
// missing rather than as whatever a loose conversion would make of it.
bool readFlag(const char* key, bool fallback) {
    const QVariant value = settings().value(prefixed(key));
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    const QString text = value.toString().trimmed().toLower();
    if (text == u"true" || text == u"1") {
        return true;
    }
    if (text == u"false" || text == u"0") {
        return false;
    }
    return fallback;
}

void write(const char* key, const QVariant& value) {
    settings().setValue(prefixed(key), value);
    // Written at once (QSettings replaces the file atomically) so a crash cannot lose the choice.
    settings().sync();
}

constexpr const char* kLanguage = "language";
constexpr const char* kKillSwitch = "kill_switch";
constexpr const char* kAutoReconnect = "auto_reconnect";
constexpr const char* kLastFileFolder = "last_file_folder";

}  // namespace

void DrevikPreferences::init(DeviceLanguage deviceLanguage) {
    store().deviceLanguage = deviceLanguage ? std::move(deviceLanguage) : systemLanguage;
    store().settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("Drevik"), QStringLiteral("drevik-orlu"));
}

QString DrevikPreferences::storedLanguage() {
    const QVariant stored = settings().value(prefixed(kLanguage));
    if (stored.isValid()) {
        return stored.toString();
    }
    return store().deviceLanguage();
}

void DrevikPreferences::setLanguage(const QString& language) {
    write(kLanguage, language);
}

bool DrevikPreferences::storedKillSwitch() {
    return readFlag(kKillSwitch, false);
}

void DrevikPreferences::setKillSwitch(bool enabled) {
    write(kKillSwitch, enabled);
}

bool DrevikPreferences::storedAutoReconnect() {
    return readFlag(kAutoReconnect, false);
}

void DrevikPreferences::setAutoReconnect(bool enabled) {
    write(kAutoReconnect, enabled);
}

QString DrevikPreferences::lastFileFolder() {
    return settings().value(prefixed(kLastFileFolder)).toString();
}

void DrevikPreferences::setLastFileFolder(const QString& folder) {
    write(kLastFileFolder, folder);
}

}  // namespace drevik::runtime
