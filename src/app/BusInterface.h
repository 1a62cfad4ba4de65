#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

namespace drevik::app {

class ControlChannel;

// The running window on the session bus as net.drevik.orlu at /net/drevik/orlu, for panel
// applets: the access state (its protocol name), the public address and the number of active
// routes as properties that announce each change (org.freedesktop.DBus.Properties
// PropertiesChanged), and Connect and Disconnect, carried out as the tool's commands are. A
// refusal comes back as the error net.drevik.orlu.Error.Refused with the service's words.
class BusInterface : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.drevik.orlu")
    Q_PROPERTY(QString AccessState READ accessState)
    Q_PROPERTY(QString PublicAddress READ publicAddress)
    Q_PROPERTY(int ActiveRoutes READ activeRoutes)
public:
    static constexpr const char* kService = "net.drevik.orlu";
    static constexpr const char* kPath = "/net/drevik/orlu";

    explicit BusInterface(ControlChannel& control, QObject* parent = nullptr);

    // Takes the name and the object on the session bus; false (and a log line) when there is no
    // bus or another process holds the name.
    bool publish();

    QString accessState() const;
    QString publicAddress() const;
    int activeRoutes() const;

public slots:
    Q_SCRIPTABLE void Connect();
    Q_SCRIPTABLE void Disconnect();

private:
    void run(const QString& command);
    // Announces the properties that differ from what was announced last.
    void announceChanges();

    ControlChannel& control_;
    QString lastState_;
    QString lastAddress_;
    int lastRoutes_ = -1;
};

}  // namespace drevik::app
