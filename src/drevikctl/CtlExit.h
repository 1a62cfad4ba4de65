#pragma once

namespace drevik::ctl {

// The tool's exit codes, part of its documented interface: scripts test them, so a number never
// changes its meaning. Being disconnected is a state, not a failure.
enum class CtlExit {
    // The command did what it was asked.
    done = 0,
    // The service refused or the command failed; the reason is on standard error.
    failed = 1,
    // The command line was wrong.
    usage = 2,
    // Neither a running client nor the service could be reached.
    unreachable = 3,
    // The command needs a signed-in user or device.
    notSignedIn = 4,
};

}  // namespace drevik::ctl
