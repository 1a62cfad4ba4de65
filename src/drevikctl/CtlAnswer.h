#pragma once

#include <QString>

#include "models/Json.h"

namespace drevik::ctl {

// What one command prints and the code it exits with. A window that carries out a command sends
// it back as one JSON line; `status --listen` sends one line per change and one with the code.
struct CtlAnswer {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;

    // {"out": …, "err": …} and, on the last line, "exit".
    models::Json toJson(bool last) const;
    // Throws models::JsonDecodeError when the line is not an answer.
    static CtlAnswer fromJson(const models::Json& json, bool& last);
};

}  // namespace drevik::ctl
