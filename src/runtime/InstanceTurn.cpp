#include "runtime/InstanceTurn.h"

#include <QFile>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace drevik::runtime {

#ifdef Q_OS_UNIX
namespace {

// What a wait for a held turn and the thread that waits share; whichever of them finishes last
// closes the descriptor if nobody holds the turn through it.
struct TurnWait {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool taken = false;
    bool abandoned = false;
};

// flock has no time limit: the wait runs on a thread of its own, which the start stops waiting
// for once `within` has passed.
bool waitForTurn(int descriptor, std::chrono::milliseconds within) {
    auto wait = std::make_shared<TurnWait>();
    std::thread([descriptor, wait] {
        int result = 0;
        do {
            result = flock(descriptor, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        const std::lock_guard<std::mutex> guard(wait->mutex);
        wait->done = true;
        wait->taken = result == 0;
        if (wait->abandoned) {
            close(descriptor);
            return;
        }
        wait->finished.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(wait->mutex);
    if (!wait->finished.wait_for(lock, within, [&wait] { return wait->done; })) {
        wait->abandoned = true;
        return false;
    }
    if (!wait->taken) {
        close(descriptor);
    }
    return wait->taken;
}

}  // namespace
#endif

InstanceTurn::InstanceTurn(const QString& path, std::chrono::milliseconds within) {
#ifdef Q_OS_UNIX
    const int descriptor =
        open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        descriptor_ = descriptor;
        return;
    }
    if (errno != EWOULDBLOCK) {
        close(descriptor);
        return;
    }
    if (within.count() <= 0) {
        close(descriptor);
        return;
    }
    if (waitForTurn(descriptor, within)) {
        descriptor_ = descriptor;
    }
#else
    lockFile_ = std::make_unique<QLockFile>(path);
    lockFile_->setStaleLockTime(0);
    if (!lockFile_->tryLock(static_cast<int>(within.count()))) {
        lockFile_.reset();
    }
#endif
}

InstanceTurn::~InstanceTurn() {
    release();
}

void InstanceTurn::release() {
#ifdef Q_OS_UNIX
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
#endif
    lockFile_.reset();
}

bool InstanceTurn::held() const {
    return descriptor_ >= 0 || lockFile_ != nullptr;
}

}  // namespace drevik::runtime
