#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

class QLocalSocket;

namespace drevik::runtime {

// One client per user and service endpoint. The first start listens on a local endpoint that only
// its user can reach (runtime/instance/InstanceEndpoint.h says where); a later start hands it a
// request to show its window and ends, and the control tool hands it commands. Each peer's user
// is checked as well.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        // This process holds the endpoint; showRequested() reports later starts.
        primary,
        // Another instance holds it and confirmed that it shows its window.
        secondary,
        // Another instance holds it but did not confirm (it hangs, or runs as another user):
        // a second client would only fight it for the service.
        unresponsive,
        // No private endpoint could be made: the process runs on its own, as if
        // single-instance handling did not exist.
        alone,
    };

    // The endpoint for the current user and service endpoint.
    explicit SingleInstance(QObject* parent = nullptr);
    // An endpoint named `name` in `directory`, which is created private when missing.
    SingleInstance(QString directory, QString name, QObject* parent = nullptr);

    // Takes the endpoint, or reaches the instance holding it and asks it to show its window. A
    // stale endpoint left by a killed instance is taken over.
    Role claim();
    // Why claim() ended unresponsive or alone, for the log.
    QString problem() const { return problem_; }
    QString endpointPath() const;

    // Writes one answer line of a command; `last` ends the connection. False once the tool went
    // away, so a command that answers as things change can stop.
    using CommandReply = std::function<bool(const QByteArray& line, bool last)>;
    // Takes the control tool's commands (the request's JSON) while this process is primary;
    // without a handler they are refused like any unknown line.
    void setCommandHandler(
        std::function<void(const QByteArray& request, CommandReply reply)> handler) {
        commandHandler_ = std::move(handler);
    }

signals:
    void showRequested();

private:
    QString lockPath() const;
    bool makeDirectoryPrivate();
    bool askToShow(QLocalSocket& socket);
    void acceptRequests();

    QString directory_;
    QString name_;
    QString problem_;
    QLocalServer server_;
    std::function<void(const QByteArray&, CommandReply)> commandHandler_;
};

}  // namespace drevik::runtime
