/*
 * Works out where the local endpoint of the current user and service lives, and checks who is at
 * the other end of a connection. defaultDirectory() and defaultName() give the two parts that
 * endpointPath() can join. No state is kept: the environment and the service endpoint are read
 * anew on each call.
 */
#include "runtime/instance/InstanceEndpoint.h"

#include <QCryptographicHash>

#include "config/BuildConfig.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace drevik::runtime::instance {

QString defaultDirectory() {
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

QString defaultName() {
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
    // The hash turns an endpoint with slashes or of any length into a fixed suffix that can stand
    // in a file name: 16 hex digits, the first 8 bytes of the SHA-256.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(endpoint), QCryptographicHash::Sha256);
    return name + QLatin1Char('-') + QString::fromLatin1(digest.toHex().left(16));
}

QString endpointPath(const QString& directory, const QString& name) {
    return directory.isEmpty() ? name : directory + QLatin1Char('/') + name;
}

#ifdef Q_OS_UNIX
bool peerIsThisUser(qintptr descriptor) {
#if defined(SO_PEERCRED)
    ucred peer{};
    socklen_t length = sizeof peer;
    // A failed query counts as another user.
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

}  // namespace drevik::runtime::instance
