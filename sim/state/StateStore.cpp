/*
 * Keeps one JSON document in memory and mirrors it to one file. load() takes a file through size,
 * parse, depth and schema checks, then fills gaps from the defaults; a file that fails a check is
 * set aside and the defaults are used. Edits go through change(), where write() puts the edited
 * copy on disk before it replaces document_, so memory does not get ahead of the file. Loading
 * writes no state, so a fresh start has no file until the first successful change.
 */
#include "sim/state/StateStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "runtime/log/Logger.h"
#include "sim/BoundedJson.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace drevik::sim {

namespace {
constexpr qint64 kMaxStateBytes = 64 * 1024 * 1024;

// A stored value replaces its default only when it has the same JSON kind; a null default
// (an optional record) accepts an object or null.
bool fits(const Json& value, const Json& fallback) {
    if (fallback.is_null()) {
        return value.is_null() || value.is_object();
    }
    // Signed, unsigned and floating numbers are separate types in the JSON library, so comparing
    // type() would fail here: the literal default 5 is a signed integer, while 5 parsed from a
    // file is unsigned.
    if (fallback.is_number()) {
        return value.is_number();
    }
    return value.type() == fallback.type();
}
}  // namespace

// document_ is copied from defaults_, which works because defaults_ is declared first and so is
// initialised first. service() can therefore be used before load().
StateStore::StateStore(QString dataDir, Json defaults, QString fileName)
    : dataDir_(std::move(dataDir)),
      fileName_(std::move(fileName)),
      defaults_(std::move(defaults)),
      document_(defaults_) {}

QString StateStore::filePath() const {
    return dataDir_ + "/" + fileName_;
}

// Gives a reference into document_, or to a shared null when the section or key is absent. A
// successful change() replaces document_, so do not hold the reference across one.
const Json& StateStore::service(const char* key) const {
    static const Json null;
    const auto section = document_.find("service");
    if (section == document_.end()) {
        return null;
    }
    const auto value = section->find(key);
    return value == section->end() ? null : *value;
}

void StateStore::load() {
    QFile file(filePath());
    if (!file.exists()) {
        log::logger().info("drevikd-sim: no state yet at " + filePath().toStdString() +
                           ", starting fresh");
        document_ = defaults_;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside("cannot be read: " + file.errorString());
        return;
    }
    // Checked before readAll(), so an oversized file is not pulled into memory; exactly 67,108,864
    // bytes still passes.
    if (file.size() > kMaxStateBytes) {
        file.close();
        moveAside("is larger than any state this service writes");
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    bool tooDeep = false;
    const Json loaded =
        BoundedJson::parse(std::string_view(bytes.constData(), bytes.size()), tooDeep);
    if (loaded.is_discarded() || !loaded.is_object()) {
        moveAside("is not a JSON object");
        return;
    }
    if (tooDeep) {
        moveAside("nests deeper than any state this service writes");
        return;
    }
    // The version has to be a JSON integer: "1" or 1.0 is refused.
    const auto version = loaded.find("schemaVersion");
    if (version == loaded.end() || !version->is_number_integer()) {
        moveAside("has no schema version");
        return;
    }
    if (version->get<int>() != kSchemaVersion) {
        moveAside("has schema version " + QString::number(version->get<int>()) + ", not " +
                  QString::number(kSchemaVersion));
        return;
    }
    document_ = merged(loaded);
    log::logger().info("drevikd-sim: state loaded from " + filePath().toStdString());
}

// Starts from the defaults and copies over what fits, so unknown stored keys drop out and vanish
// from the file at the next write. It goes two levels deep: a stored service.sdkConfig object
// replaces the default one whole, and its inner keys are not compared.
Json StateStore::merged(const Json& loaded) const {
    Json result = defaults_;
    for (auto section = defaults_.begin(); section != defaults_.end(); ++section) {
        if (!section->is_object()) {
            continue;
        }
        const auto stored = loaded.find(section.key());
        if (stored == loaded.end() || !stored->is_object()) {
            continue;
        }
        for (auto entry = section->begin(); entry != section->end(); ++entry) {
            const auto value = stored->find(entry.key());
            if (value == stored->end()) {
                continue;
            }
            if (fits(*value, entry.value())) {
                result[section.key()][entry.key()] = *value;
            } else {
                log::logger().warning("drevikd-sim: stored " + section.key() + "." + entry.key() +
                                      " has the wrong type; using the default");
            }
        }
    }
    return result;
}

void StateStore::moveAside(const QString& reason) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss");
    QString target = filePath() + ".corrupt-" + stamp;
    // QFile::rename does not overwrite, so a free name is needed: a second file set aside within
    // the same second gets the suffix -1, a third -2.
    for (int n = 1; QFileInfo::exists(target); ++n) {
        target = filePath() + ".corrupt-" + stamp + "-" + QString::number(n);
    }
    if (QFile::rename(filePath(), target)) {
        log::logger().warning("drevikd-sim: state file " + filePath().toStdString() + " " +
                              reason.toStdString() + "; moved aside to " + target.toStdString() +
                              ", starting fresh");
    } else {
        log::logger().error("drevikd-sim: state file " + filePath().toStdString() + " " +
                            reason.toStdString() +
                            " and cannot be moved aside; starting fresh, it will be replaced");
    }
    document_ = defaults_;
}

bool StateStore::change(const std::function<void(Json& document)>& edit) {
    Json next = document_;
    edit(next);
    if (!write(next)) {
        return false;
    }
    document_ = std::move(next);
    return true;
}

bool StateStore::setService(const char* key, Json value) {
    return change([&](Json& document) { document["service"][key] = std::move(value); });
}

bool StateStore::write(const Json& document) {
    QDir directory(dataDir_);
    if (!directory.exists()) {
        if (!QDir().mkpath(dataDir_)) {
            log::logger().error("drevikd-sim: cannot create the data directory " +
                                dataDir_.toStdString());
            return false;
        }
        // The state holds the session token: only this user may read it.
        QFile::setPermissions(
            dataDir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        log::logger().error("drevikd-sim: cannot write " + filePath().toStdString() + ": " +
                            file.errorString().toStdString());
        return false;
    }
    // Set while the temporary file is still empty, so the content is under owner-only access from
    // its first byte.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string text = document.dump(2) + "\n";
    // flush() hands the buffered bytes to the system; without it fsync could sync a file that
    // still lacks them.
    const bool written = file.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size()) &&
                         file.flush();
#ifndef Q_OS_WIN
    // The rename must not reach the disk before the bytes do.
    const bool synced = written && ::fsync(file.handle()) == 0;
#else
    const bool synced = written;
#endif
    // Cancelling discards the temporary file and leaves the previous state file in place.
    if (!synced) {
        file.cancelWriting();
        log::logger().error("drevikd-sim: cannot write " + filePath().toStdString());
        return false;
    }
    if (!file.commit()) {
        log::logger().error("drevikd-sim: cannot replace " + filePath().toStdString() + ": " +
                            file.errorString().toStdString());
        return false;
    }
    return true;
}

}  // namespace drevik::sim
