#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "sim/SimReply.h"

namespace drevik::sim {

// The action log: one JSON object per line in a file of the action-log directory. Lines are
// appended (a line cut short by a crash is skipped when read); beyond the limit the oldest
// entries are dropped by an atomic rewrite.
class ActionLogStore {
public:
    static constexpr const char* kFileName = "drevik-actions.jsonl";
    static constexpr int kMaxEntries = 10'000;

    explicit ActionLogStore(QString directory);

    QString directory() const { return directory_; }
    // Where the log is, as the state says (at start); the file is not moved.
    void setDirectory(QString directory) { directory_ = std::move(directory); }
    bool append(const Json& entry);
    // Puts `older` (oldest first) before the entries the log holds, in one atomic rewrite; beyond
    // the limit the oldest go.
    bool addHistory(const Json& older);
    // Every readable entry, oldest first.
    Json entries() const;
    // Makes the directory (and its parents), checks that it can be written, and moves the log
    // there. The reason when it cannot.
    std::optional<std::string> moveTo(const QString& directory);

private:
    QString filePath() const;
    // The log's lines that look whole, oldest first, as written: a rewrite keeps them without
    // parsing ten thousand entries only to write them out again.
    std::vector<QByteArray> wholeLines() const;
    bool trim();

    QString directory_;
    int appendedSinceTrim_ = 0;
};

}  // namespace drevik::sim
