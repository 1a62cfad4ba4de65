#pragma once

#include <QString>

#include <functional>

#include "sim/SimReply.h"

namespace drevik::sim {

// The service's state: one JSON document with a schema version, in one file of the data
// directory (the traffic log keeps its own document the same way). Every change is written
// atomically (temporary file, flush, sync, rename) before it becomes current, so a change that was
// acknowledged survives a kill. A file that cannot be read or parsed is moved aside with a log line
// and the service starts from the defaults.
class StateStore {
public:
    static constexpr int kSchemaVersion = 1;

    StateStore(QString dataDir, Json defaults, QString fileName = "state.json");

    // Reads the file; keys that are missing or of the wrong type take their default.
    void load();
    const Json& document() const { return document_; }
    // document["service"][key]
    const Json& service(const char* key) const;
    // Applies the edit to a copy, writes the copy and only then makes it current. False (and
    // nothing changed) when the file cannot be written.
    bool change(const std::function<void(Json& document)>& edit);
    // Shorthand for changing one key of the "service" section.
    bool setService(const char* key, Json value);

    // Moves the file aside (it held something this service cannot use) and starts from the
    // defaults.
    void discard(const QString& reason) { moveAside(reason); }

    QString filePath() const;
    QString dataDir() const { return dataDir_; }

private:
    bool write(const Json& document);
    void moveAside(const QString& reason);
    Json merged(const Json& loaded) const;

    QString dataDir_;
    QString fileName_;
    Json defaults_;
    Json document_;
};

}  // namespace drevik::sim
