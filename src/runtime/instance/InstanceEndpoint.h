#pragma once

#include <QByteArray>
#include <QString>

namespace drevik::runtime {

// Where a running client listens for later starts and for the control tool, and who may talk to
// it. The endpoint lives in a directory private to the user (the user's runtime directory, else
// a 0700 directory of its own under /tmp); a service endpoint other than the built-in one
// (DREVIK_RPC_PATH) gets an endpoint of its own, so private instances run side by side.
// Qt Core and local sockets only, so a program without a display reaches the same endpoint.
namespace instance {

// $XDG_RUNTIME_DIR/drevik-orlu, else /tmp/drevik-orlu-<uid>.
QString defaultDirectory();
// "instance" for the built-in service endpoint, "instance-<hash of the endpoint>" otherwise.
QString defaultName();
// The endpoint of `name` in `directory` (the name alone where endpoints live in no directory).
QString endpointPath(const QString& directory, const QString& name);
// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsThisUser(qintptr descriptor);

// The lines of the endpoint. A later start asks the window to show itself:
inline constexpr char kShowRequest[] = "show\n";
inline constexpr char kShownAnswer[] = "shown\n";
// The control tool sends one line, this prefix and its request as JSON; the window answers with
// JSON lines, the last of which holds the exit code.
inline constexpr char kCommandPrefix[] = "command ";
// A request line is short; anything longer is not one of ours.
inline constexpr qint64 kLongestRequest = 64 * 1024;

}  // namespace instance
}  // namespace drevik::runtime
