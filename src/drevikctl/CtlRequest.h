#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "models/Json.h"

namespace drevik::ctl {

// One command of the tool as the command line gave it, after the usage checks. It goes to a
// running window as JSON, so both ends read the same record.
struct CtlRequest {
    // The command's words: "status", "rules connect", "hops set".
    QString command;
    QStringList arguments;
    bool json = false;
    // CSV instead of lines for people (the logs).
    bool csv = false;
    bool check = false;
    bool listen = false;
    bool wait = false;
    std::optional<int> timeoutSeconds;
    // The logs' period by its name ("24h"); empty for the command's own default.
    QString period;
    // Read from standard input, never from the command line.
    QString token;

    models::Json toJson() const;
    // Throws models::JsonDecodeError when the JSON is not a request.
    static CtlRequest fromJson(const models::Json& json);
};

}  // namespace drevik::ctl
