#pragma once

#include <QString>

#include <memory>

#include "runtime/log/LogFile.h"

namespace drevik::exchange {

// Where the client keeps its own log files: $XDG_STATE_HOME/drevik-orlu (~/.local/state when the
// variable is not set); on Windows the user's local application data folder.
QString clientLogDirectory();

// While it lives, every line of the process's logger also goes to the log files in `directory`.
class ClientLogFile {
public:
    explicit ClientLogFile(const QString& directory = clientLogDirectory());
    ~ClientLogFile();
    ClientLogFile(const ClientLogFile&) = delete;
    ClientLogFile& operator=(const ClientLogFile&) = delete;

    log::LogFile& file() { return *file_; }

private:
    std::unique_ptr<log::LogFile> file_;
};

// The last `maxBytes` of the client's log files, oldest line first.
QString readClientLog(const QString& directory = clientLogDirectory(),
                      std::size_t maxBytes = 256 * 1024);

}  // namespace drevik::exchange
