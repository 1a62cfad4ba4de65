/*
 * Queues steps for this object's thread, even when posted from it.
 */
#include "link/QtDispatcher.h"

namespace drevik::link {

void QtDispatcher::post(std::function<void()> step) {
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

}  // namespace drevik::link
