#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace drevik::ctl {

// One command of the tool as the command line gave it, after the usage checks.
struct CtlRequest {
    // The command's words: "status", "rules connect", "hops set".
    QString command;
    QStringList arguments;
    bool json = false;
    bool check = false;
    bool listen = false;
    bool wait = false;
    bool csv = false;
    std::optional<int> timeoutSeconds;
    QString period;
    // Read from standard input, never from the command line.
    QString token;
};

}  // namespace drevik::ctl
