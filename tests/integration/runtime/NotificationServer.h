#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <utility>
#include <vector>

namespace drevik::test {

// A desktop notification server on its own connection to the session bus, so that a sender in the
// same process reaches it through the bus daemon like any other client. Records every Notify.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    NotificationServer();
    ~NotificationServer() override;

    // Takes the well-known name; false when the bus is missing or the name is taken.
    bool start();
    void stop();

    const std::vector<Notification>& received() const { return received_; }
    // What GetCapabilities answers: "body" unless a test says otherwise.
    void setCapabilities(QStringList capabilities) { capabilities_ = std::move(capabilities); }

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
    QDBusConnection connection_;
    std::vector<Notification> received_;
    QStringList capabilities_{QStringLiteral("body")};
    uint nextId_ = 1;
};

}  // namespace drevik::test
