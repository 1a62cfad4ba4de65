#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>
#include <chrono>

#include "providers/RefreshPeriod.h"

namespace drevik::providers {

class AppContext;

// The user's choice of how often pages refresh their node and service lists. Pages restart their
// refresh timers when it notifies.
class PageRefreshProvider : public QObject {
    Q_OBJECT
public:
    explicit PageRefreshProvider(AppContext& context, QObject* parent = nullptr);

    const QString& selectedRefreshPeriod() const { return selectedRefreshPeriod_; }
    std::chrono::seconds refreshPeriod() const { return refreshPeriod_; }
    void updateSelectedRefreshPeriod(const QString& text);
    // The choice the service stores, read at start so the pages follow what the user chose
    // last time; when it cannot be read the pages keep "Auto".
    QCoro::Task<void> restore();
    // Asks the page on screen to read its data now, whatever its period: the machine woke up and
    // what the page shows is as old as the sleep.
    void requestReload() { emit reloadRequested(); }

signals:
    void changed();
    void reloadRequested();

private:
    AppContext& context_;
    QString selectedRefreshPeriod_ = QStringLiteral("Auto");
    std::chrono::seconds refreshPeriod_ = kAutoRefreshPeriod;
};

}  // namespace drevik::providers
