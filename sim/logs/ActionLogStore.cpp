/*
 * Stores the action log as a text file with one JSON object per line, oldest first. append() adds
 * to the end and now and then calls trim(), while addHistory() puts older entries in front; both
 * rewrites start from wholeLines() and keep the newest kMaxEntries. The rewrites go through
 * QSaveFile, which replaces the file only on commit, so a failed one leaves the previous log in
 * place.
 */
#include "sim/logs/ActionLogStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include "runtime/log/Logger.h"
#include "sim/BoundedJson.h"

namespace drevik::sim {

ActionLogStore::ActionLogStore(QString directory) : directory_(std::move(directory)) {}

QString ActionLogStore::filePath() const {
    return directory_ + "/" + kFileName;
}

// The result tells whether the entry was written; a trim that fails afterwards does not change it.
bool ActionLogStore::append(const Json& entry) {
    if (!QDir().mkpath(directory_)) {
        log::logger().error("drevikd-sim: cannot create the action-log directory " +
                            directory_.toStdString());
        return false;
    }
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        log::logger().error("drevikd-sim: cannot write the action log: " +
                            file.errorString().toStdString());
        return false;
    }
    // An indent of -1 keeps the entry on one line, as the format needs, and the replace handler
    // substitutes invalid UTF-8 where the default would throw.
    std::string line = entry.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    // A service killed in the middle of a line leaves it unfinished; the new entry starts on a
    // line of its own so that only the torn one is lost.
    if (file.size() > 0) {
        // A second handle, because the first is open for writing only.
        QFile tail(filePath());
        if (tail.open(QIODevice::ReadOnly) && tail.seek(tail.size() - 1) && tail.read(1) != "\n") {
            line.insert(line.begin(), '\n');
        }
    }
    const bool written = file.write(line.data(), static_cast<qint64>(line.size())) ==
                         static_cast<qint64>(line.size());
    // Closed, and so flushed, before trim() reads the file again by its path.
    file.close();
    // Trimming reads and may rewrite the whole file, so it waits for a tenth of kMaxEntries to be
    // appended; until then the file may exceed the limit.
    if (written && ++appendedSinceTrim_ >= kMaxEntries / 10) {
        appendedSinceTrim_ = 0;
        trim();
    }
    return written;
}

// A file that cannot be opened, such as one not yet created, gives an empty array.
Json ActionLogStore::entries() const {
    Json all = Json::array();
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return all;
    }
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty()) {
            continue;
        }
        bool tooDeep = false;
        Json entry = BoundedJson::parse(std::string_view(line.constData(), line.size()), tooDeep);
        // A damaged line is left out on its own, so the entries around it are still returned.
        if (entry.is_object() && !tooDeep) {
            all.push_back(std::move(entry));
        }
    }
    return all;
}

// Returns the lines as raw bytes, so a rewrite copies entries without parsing and dumping them
// again.
std::vector<QByteArray> ActionLogStore::wholeLines() const {
    std::vector<QByteArray> lines;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return lines;
    }
    while (!file.atEnd()) {
        QByteArray line = file.readLine().trimmed();
        // A line cut short by a crash lacks its closing brace; entries() would skip it anyway.
        if (line.startsWith('{') && line.endsWith('}')) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

bool ActionLogStore::addHistory(const Json& older) {
    if (!QDir().mkpath(directory_)) {
        return false;
    }
    const std::vector<QByteArray> current = wholeLines();
    const std::size_t total = older.size() + current.size();
    std::size_t skip = total > kMaxEntries ? total - kMaxEntries : 0;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (const Json& entry : older) {
        if (skip > 0) {
            --skip;
            continue;
        }
        const std::string line = entry.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
        file.write(line.data(), static_cast<qint64>(line.size()));
    }
    for (std::size_t i = skip; i < current.size(); ++i) {
        file.write(current[i] + '\n');
    }
    appendedSinceTrim_ = 0;
    return file.commit();
}

bool ActionLogStore::trim() {
    const std::vector<QByteArray> lines = wholeLines();
    if (lines.size() <= static_cast<std::size_t>(kMaxEntries)) {
        return true;
    }
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Starts past the surplus: 1050 lines with a limit of 1000 are copied from index 50.
    for (std::size_t i = lines.size() - kMaxEntries; i < lines.size(); ++i) {
        file.write(lines[i] + '\n');
    }
    return file.commit();
}

// Returns an error text, or nothing on success. An existing log is carried along; without one only
// the directory changes.
std::optional<std::string> ActionLogStore::moveTo(const QString& directory) {
    // Both paths are made absolute and cleaned, so "logs" and "logs/" count as the same place and
    // nothing is moved.
    const QString target = QDir::cleanPath(QDir(directory).absolutePath());
    if (target == QDir::cleanPath(QDir(directory_).absolutePath())) {
        return std::nullopt;
    }
    if (!QDir().mkpath(target)) {
        return "Cannot create the directory " + target.toStdString();
    }
    {
        // Creating a real file shows whether writing works. The block ends its life, and so
        // deletes it, before the move.
        QTemporaryFile probe(target + "/.drevik-write-check-XXXXXX");
        if (!probe.open()) {
            return "Cannot write in the directory " + target.toStdString();
        }
    }
    const QString oldFile = filePath();
    const QString newFile = target + "/" + kFileName;
    if (QFileInfo::exists(oldFile)) {
        QFile source(oldFile);
        // Appends, so a log already in the target directory stays, ahead of the moved entries.
        QFile destination(newFile);
        if (!source.open(QIODevice::ReadOnly) ||
            !destination.open(QIODevice::WriteOnly | QIODevice::Append)) {
            return "Cannot move the action log to " + target.toStdString();
        }
        const QByteArray content = source.readAll();
        if (destination.write(content) != content.size()) {
            return "Cannot move the action log to " + target.toStdString();
        }
        destination.close();
        source.close();
        // Removed only after the copy went through; the returns above leave the old file where it
        // is.
        QFile::remove(oldFile);
    }
    // Set last, so after an error the store goes on using the old directory.
    directory_ = target;
    return std::nullopt;
}

}  // namespace drevik::sim
