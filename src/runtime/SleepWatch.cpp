#include "runtime/SleepWatch.h"

#include <QDBusConnection>

#include "runtime/log/Logger.h"

namespace drevik::runtime {

SleepWatch::SleepWatch(QObject* parent) : QObject(parent) {}

bool SleepWatch::start() {
    QDBusConnection bus = QDBusConnection::systemBus();
    // Only logind's own name is listened to: another process on the bus cannot fake a wake-up.
    if (!bus.isConnected() ||
        !bus.connect(QStringLiteral("org.freedesktop.login1"),
                     QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"),
                     QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)))) {
        log::logger().info("No system bus: waking from suspend is not noticed");
        return false;
    }
    return true;
}

void SleepWatch::onPrepareForSleep(bool sleeping) {
    if (!sleeping) {
        emit resumed();
    }
}

}  // namespace drevik::runtime
