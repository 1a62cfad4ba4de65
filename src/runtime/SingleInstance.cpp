#include "runtime/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>

#include <cerrno>
#include <chrono>

#include "config/BuildConfig.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace drevik::runtime {
namespace {

using namespace std::chrono_literals;

constexpr char kShowRequest[] = "show\n";
constexpr char kShownAnswer[] = "shown\n";
constexpr qint64 kLongestLine = 64;
// A running instance answers from its event loop at once; these only bound a hung one.
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 5000;
// Two starts at the same moment take turns; a start killed while holding the turn is passed over.
constexpr auto kTurnWait = 10s;

#ifdef Q_OS_UNIX
// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsThisUser(qintptr descriptor) {
#if defined(SO_PEERCRED)
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
        return false;
    }
    return peer.uid == getuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(int(descriptor), &uid, &gid) == 0 && uid == getuid();
#endif
}
#else
// Windows: the pipe's access list admits only this user (UserAccessOption).
bool peerIsThisUser(qintptr) {
    return true;
}
#endif

}  // namespace

SingleInstance::SingleInstance(QObject* parent)
    : SingleInstance(defaultDirectory(), defaultName(), parent) {}

SingleInstance::SingleInstance(QString directory, QString name, QObject* parent)
    : QObject(parent), directory_(std::move(directory)), name_(std::move(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
}

QString SingleInstance::defaultDirectory() {
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        return runtime + QStringLiteral("/drevik-orlu");
    }
    return QStringLiteral("/tmp/drevik-orlu-%1").arg(getuid());
#else
    return {};
#endif
}

QString SingleInstance::defaultName() {
    const std::string endpoint = config::RPC_PATH();
    QString name = QStringLiteral("instance");
#ifdef Q_OS_WIN
    // Pipe names are machine-wide: the user's name keeps users apart, the access list does the
    // rest.
    name =
        QStringLiteral("drevik-orlu-") + qEnvironmentVariable("USERNAME") + QLatin1Char('-') + name;
#endif
    if (endpoint == config::defaultRpcPath()) {
        return name;
    }
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(endpoint), QCryptographicHash::Sha256);
    return name + QLatin1Char('-') + QString::fromLatin1(digest.toHex().left(16));
}

QString SingleInstance::endpointPath() const {
    return directory_.isEmpty() ? name_ : directory_ + QLatin1Char('/') + name_;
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
    QLockFile turn(lockPath());
    turn.setStaleLockTime(0);
    if (!turn.tryLock(std::chrono::duration_cast<std::chrono::milliseconds>(kTurnWait).count())) {
        problem_ = QStringLiteral("another start keeps %1").arg(lockPath());
        return Role::alone;
    }
    {
        QLocalSocket running;
        running.connectToServer(endpointPath());
        if (running.waitForConnected(kConnectMs)) {
            turn.unlock();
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
            // One short line; anything longer or different is not a request of ours.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kLongestLine) {
                    socket->abort();
                }
                return;
            }
            if (socket->readLine(kLongestLine) == kShowRequest) {
                emit showRequested();
                socket->write(kShownAnswer);
                socket->disconnectFromServer();
            } else {
                socket->abort();
            }
        });
    }
}

}  // namespace drevik::runtime
