#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace drevik::sim {

// The settings of the simulated platform's demo accounts. Passwords and secrets come from flags or
// environment variables, with documented demo defaults; they are never logged.
struct DemoSettings {
    QString demoPassword;      // demo@drevik.example, password only
    QString mfaPassword;       // mfa@drevik.example, password and a TOTP second factor
    QString totpSecret;        // base32, RFC 6238 (SHA-1, 30 s, 6 digits)
    QString deviceToken;       // a registered device's token
    QString webAdminPassword;  // initial password of the local web interface's first administrator

    static QString defaultDemoPassword() { return "drevik-demo-pass"; }
    static QString defaultMfaPassword() { return "drevik-mfa-pass"; }
    static QString defaultTotpSecret() { return "DREVIKSIMULATORDEMOTOTPSECRETKEY"; }
    static QString defaultDeviceToken();
    static QString defaultWebAdminPassword() { return "drevik-admin-pass"; }
};

// What drevikd-sim was started with.
struct SimOptions {
    QString rpcPath;          // endpoint base; "_tx" and "_rx" are appended
    QString controlPath;      // the control endpoint; empty: none
    QString dataDir;          // where the state lives
    QString buildId;          // reported by get_service_info
    bool probe = false;       // only check whether a service answers at rpcPath
    int waitSeconds = 0;      // with probe: keep trying this long
    bool readControl = true;  // read control commands from standard input

    std::optional<QString> preBootError;
    bool newerRelease = false;
    bool endOfLife = false;
    int routeDelayMs = 1000;       // how long a route takes to come up or go down
    int retryDelayMs = 2000;       // first wait of the automatic-retry backoff
    double chaosRatePerHour = 0;   // mean losses per active route per hour
    int tokenLifetimeSeconds = 0;  // 0: tokens stay valid until logout or invalidation
    int exitAfterRequests = 0;     // 0: never
    QStringList faultCommands;     // control commands run at start
    QString now;                   // ISO 8601: the logs' clock starts at this time
    QString seedHistory;           // "<days>[,<runs per day>]": a history written once started
    quint16 ssoPort = 0;           // 0: any free port
    // The client looks for the web interface here unless told otherwise.
    static constexpr quint16 kDefaultWebPort = 47391;
    quint16 webPort = kDefaultWebPort;  // 0: any free port
    int trafficRateKBps = 250;          // simulated traffic of one active route
    double monthlyLimitGB = 50;         // data-consumption limit
    int trafficLogLimit = 5000;         // route entries kept
    // The data sources get_data_source answers with, in this order; unset: this machine's.
    std::optional<std::vector<std::string>> dataSources;
    // Divides the refresh periods of the platform rules' routes ("5m" at 60 takes 5 s).
    double refreshTimeScale = 1;
    // Online services the organisation publishes after the demo ones, for long tables.
    int extraServices = 0;
    DemoSettings demo;

    // Parses the arguments; on --help or an error prints to stdout/stderr and sets exitCode.
    static SimOptions parse(const QStringList& arguments, int& exitCode, bool& shouldExit);
    static QString defaultDataDir();
};

}  // namespace drevik::sim
