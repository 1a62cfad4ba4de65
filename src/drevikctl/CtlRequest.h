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
    bool check = false;
    bool listen = false;
    bool wait = false;
    std::optional<int> timeoutSeconds;
    // Read from standard input, never from the command line.
    QString token;

    models::Json toJson() const;
    // Throws models::JsonDecodeError when the JSON is not a request.
    static CtlRequest fromJson(const models::Json& json);
};

}  // namespace drevik::ctl
