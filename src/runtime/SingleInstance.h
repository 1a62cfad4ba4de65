#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace drevik::runtime {

// One client per user and service endpoint. The first start listens on a local endpoint that only
// its user can reach; a later start hands it a request to show its window and ends. The endpoint
// lives in a directory private to the user (the user's runtime directory, else a 0700 directory
// of its own under /tmp), and each peer's user is checked as well. A service endpoint other than
// the built-in one (DREVIK_RPC_PATH) gets an endpoint of its own, so private instances run side
// by side.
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

    // The directory the endpoints live in: $XDG_RUNTIME_DIR/drevik-orlu, else
    // /tmp/drevik-orlu-<uid>.
    static QString defaultDirectory();
    // "instance" for the built-in service endpoint, "instance-<hash of the endpoint>" otherwise.
    static QString defaultName();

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
};

}  // namespace drevik::runtime
