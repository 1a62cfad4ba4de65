#pragma once

#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

// What the platform's release lists say about this build: by default it is the current and the
// latest release; "newer" adds a later release; "eol" ends this one's life beside a later one.
class ReleaseCatalogue {
public:
    enum class Stance { current, newer, endOfLife };

    ReleaseCatalogue(std::string thisVersion, Stance stance);

    void setStance(Stance stance) { stance_ = stance; }
    Stance stance() const { return stance_; }
    // get_release_version_info: "latest", "current", "future", "eol"
    Json lists() const;
    // get_latest_version
    Json latest() const;

private:
    Json release(const std::string& tag, const char* status) const;
    std::string nextVersion() const;

    std::string thisVersion_;
    Stance stance_;
};

}  // namespace drevik::sim
