#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QLockFile;

namespace drevik::runtime {

// The turn of one start to find out whether an instance runs and to take over its endpoint. On
// Unix it is a lock on a file that stays in place: the kernel lets go of it when its holder ends,
// so a start killed while holding it is passed over, and taking it writes nothing to the disk
// (a lock file with contents is synced at every start, which waits on the disk).
class InstanceTurn {
public:
    // Waits up to `within` for the turn at `path`; holds it until destroyed.
    InstanceTurn(const QString& path, std::chrono::milliseconds within);
    ~InstanceTurn();
    InstanceTurn(const InstanceTurn&) = delete;
    InstanceTurn& operator=(const InstanceTurn&) = delete;

    bool held() const;
    // Lets the next start take the turn before this object goes.
    void release();

private:
    int descriptor_ = -1;
    std::unique_ptr<QLockFile> lockFile_;
};

}  // namespace drevik::runtime
