#include "drevikctl/WindowChannel.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <nlohmann/json.hpp>

#include "drevikctl/CtlExit.h"
#include "runtime/instance/InstanceEndpoint.h"

namespace drevik::ctl {
namespace {

namespace instance = runtime::instance;

// A window accepts at once from its event loop; this bounds a hung one.
constexpr int kConnectMs = 2000;
// Beyond the command's own wait: a window answers a plain command well within this.
constexpr int kAnswerSeconds = 60;

WindowChannel::Result refusedBecause(const QString& reason) {
    return {WindowChannel::Reach::refused,
            {int(CtlExit::unreachable), {}, reason + QLatin1Char('\n')}};
}

}  // namespace

WindowChannel::Result WindowChannel::forward(const CtlRequest& request,
                                             const std::function<void(const QString&)>& print) {
    const QString path =
        instance::endpointPath(instance::defaultDirectory(), instance::defaultName());
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs)) {
        // An endpoint this user may not open is another user's window: the tool must not take
        // the service's one link from it by opening its own.
        if (socket.error() == QLocalSocket::SocketAccessError) {
            return refusedBecause(
                QStringLiteral("The client window at %1 is not open to this user.").arg(path));
        }
        // Nobody listens (a file left by a killed window counts as nobody).
        return {};
    }
    if (!instance::peerIsThisUser(socket.socketDescriptor())) {
        return refusedBecause(
            QStringLiteral("The client window at %1 runs as another user.").arg(path));
    }
    socket.write(QByteArray(instance::kCommandPrefix) +
                 QByteArray::fromStdString(request.toJson().dump()) + '\n');
    socket.flush();

    // Listening has no end; a wait ends when the window's own time-out does.
    QDeadlineTimer deadline = request.listen
                                  ? QDeadlineTimer(QDeadlineTimer::Forever)
                                  : QDeadlineTimer(std::chrono::seconds(
                                        kAnswerSeconds + request.timeoutSeconds.value_or(30)));
    for (;;) {
        while (socket.canReadLine()) {
            const QByteArray line = socket.readLine().trimmed();
            const models::Json json = models::Json::parse(
                line.constData(), line.constData() + line.size(), nullptr, false);
            bool last = false;
            CtlAnswer answer;
            try {
                answer = CtlAnswer::fromJson(json, last);
            } catch (const std::exception&) {
                return refusedBecause(
                    QStringLiteral("The client window sent an answer it should not have."));
            }
            if (last) {
                return {Reach::answered, answer};
            }
            print(answer.standardOutput);
        }
        if (socket.state() != QLocalSocket::ConnectedState ||
            !socket.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), INT_MAX)))) {
            if (socket.bytesAvailable() > 0) {
                continue;
            }
            return refusedBecause(
                socket.state() == QLocalSocket::ConnectedState
                    ? QStringLiteral("The client window did not answer.")
                    : QStringLiteral("The client window closed before it answered."));
        }
    }
}

}  // namespace drevik::ctl
