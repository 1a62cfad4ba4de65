#include "runtime/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QPointer>

#include <cerrno>
#include <chrono>

#include "runtime/InstanceTurn.h"
#include "runtime/instance/InstanceEndpoint.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace drevik::runtime {
namespace {

using namespace std::chrono_literals;

using instance::kShownAnswer;
using instance::kShowRequest;
using instance::peerIsThisUser;
// A running instance answers from its event loop at once; these only bound a hung one.
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 5000;
// Two starts at the same moment take turns; a start killed while holding the turn is passed over.
constexpr auto kTurnWait = 10s;

}  // namespace

SingleInstance::SingleInstance(QObject* parent)
    : SingleInstance(instance::defaultDirectory(), instance::defaultName(), parent) {}

SingleInstance::SingleInstance(QString directory, QString name, QObject* parent)
    : QObject(parent), directory_(std::move(directory)), name_(std::move(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
}

QString SingleInstance::endpointPath() const {
    return instance::endpointPath(directory_, name_);
}

QString SingleInstance::lockPath() const {
    // Windows pipes live in no directory; the user's temporary directory is private enough.
    return directory_.isEmpty() ? QDir::temp().filePath(name_ + QStringLiteral(".lock"))
                                : endpointPath() + QStringLiteral(".lock");
}

bool SingleInstance::makeDirectoryPrivate() {
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(directory_);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        problem_ = QStringLiteral("cannot create %1").arg(directory_);
        return false;
    }
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        // Somebody else's directory (or a link to one): its endpoint could be anybody's.
        problem_ = QStringLiteral("%1 is not a directory of this user").arg(directory_);
        return false;
    }
    if ((info.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0) {
        problem_ = QStringLiteral("cannot make %1 private").arg(directory_);
        return false;
    }
#endif
    return true;
}

SingleInstance::Role SingleInstance::claim() {
    if (!makeDirectoryPrivate()) {
        return Role::alone;
    }
    // Finding out whether an instance runs and taking over its endpoint is one step: two starts
    // at the same moment must not both remove what the other just made.
    InstanceTurn turn(lockPath(), kTurnWait);
    if (!turn.held()) {
        problem_ = QStringLiteral("another start keeps %1").arg(lockPath());
        return Role::alone;
    }
    {
        QLocalSocket running;
        running.connectToServer(endpointPath());
        if (running.waitForConnected(kConnectMs)) {
            turn.release();
            return askToShow(running) ? Role::secondary : Role::unresponsive;
        }
    }
    // Nobody listens: whatever is left at the path belongs to an instance that was killed.
    QLocalServer::removeServer(endpointPath());
    if (!server_.listen(endpointPath())) {
        problem_ =
            QStringLiteral("cannot listen on %1: %2").arg(endpointPath(), server_.errorString());
        return Role::alone;
    }
    return Role::primary;
}

bool SingleInstance::askToShow(QLocalSocket& socket) {
    if (!peerIsThisUser(socket.socketDescriptor())) {
        problem_ = QStringLiteral("the instance at %1 runs as another user").arg(endpointPath());
        return false;
    }
    socket.write(kShowRequest);
    socket.flush();
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(kAnswerMs)) {
        answer += socket.readAll();
    }
    if (answer != kShownAnswer) {
        problem_ = QStringLiteral("the instance at %1 did not answer").arg(endpointPath());
        return false;
    }
    return true;
}

void SingleInstance::acceptRequests() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // One line; anything longer or different is not a request of ours.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > instance::kLongestRequest) {
                    socket->abort();
                }
                return;
            }
            const QByteArray line = socket->readLine(instance::kLongestRequest + 1);
            if (line == kShowRequest) {
                emit showRequested();
                socket->write(kShownAnswer);
                socket->disconnectFromServer();
            } else if (line.startsWith(instance::kCommandPrefix) && line.endsWith('\n') &&
                       commandHandler_) {
                // One request per connection: what follows is the answer's.
                disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
                QPointer<QLocalSocket> peer(socket);
                commandHandler_(line.mid(qsizetype(sizeof instance::kCommandPrefix) - 1).trimmed(),
                                [peer](const QByteArray& answer, bool last) {
                                    if (!peer || peer->state() != QLocalSocket::ConnectedState) {
                                        return false;
                                    }
                                    peer->write(answer + '\n');
                                    if (last) {
                                        peer->disconnectFromServer();
                                    }
                                    return true;
                                });
            } else {
                socket->abort();
            }
        });
    }
}

}  // namespace drevik::runtime
