/*
 * Writes log lines to rotating files from a background thread. append() cleans a line and queues
 * it under mutex_; run() takes the whole queue as one batch and writes it with the mutex released,
 * so callers can go on queueing. wake_ tells the writer of new lines or of the stop, drained_
 * tells flush() that a batch is done. The file handle belongs to the writer until the destructor
 * has joined it.
 */
#include "runtime/log/LogFile.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace drevik::log {

namespace fs = std::filesystem;

// writer_ is declared last, so the mutex, queue and flags exist before run() starts using them.
LogFile::LogFile(fs::path directory, std::size_t rotateBytes, int keptFiles)
    : directory_(std::move(directory)),
      rotateBytes_(rotateBytes),
      keptFiles_(keptFiles < 1 ? 1 : keptFiles),
      writer_([this] { run(); }) {}

LogFile::~LogFile() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The join comes before the close, as the writer may still be writing its last batch to file_.
    writer_.join();
    if (file_) {
        std::fclose(file_);
    }
}

fs::path LogFile::fileAt(const fs::path& directory, int index) {
    return directory / (index == 0 ? std::string("drevik-orlu.log")
                                   : "drevik-orlu." + std::to_string(index) + ".log");
}

std::string LogFile::plainLine(std::string_view line) {
    std::string plain;
    plain.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < line.size() &&
                   (line[end] == ';' || (line[end] >= '0' && line[end] <= '9'))) {
                ++end;
            }
            // For "\x1b[38;5;208m[W]" the scan stops at the m, i lands on it and the loop steps on
            // to "[W]". A sequence with another ending is kept as it is.
            if (end < line.size() && line[end] == 'm') {
                i = end;
                continue;
            }
        }
        plain += line[i];
    }
    return plain;
}

void LogFile::append(std::string_view line) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !writable_ || queuedBytes_ + line.size() > kMaxQueuedBytes) {
            ++dropped_;
            return;
        }
        std::string plain = plainLine(line);
        plain += '\n';
        queuedBytes_ += plain.size();
        queue_.push_back(std::move(plain));
    }
    wake_.notify_one();
}

void LogFile::flush() {
    std::unique_lock lock(mutex_);
    // writing_ covers a batch already taken off the queue but not yet written.
    drained_.wait(lock, [this] { return (queue_.empty() && writing_ == 0) || !writable_; });
}

bool LogFile::isWritable() const {
    std::lock_guard lock(mutex_);
    return writable_;
}

bool LogFile::openCurrent() {
    std::error_code error;
    fs::create_directories(directory_, error);
    // The lines name the user's routes and addresses: the directory is the user's alone.
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::replace, error);
    const fs::path path = fileAt(directory_, 0);
    file_ = std::fopen(path.string().c_str(), "ab");
    if (!file_) {
        return false;
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    error);
    // The file is opened for appending, so lines of an earlier run count towards the limit.
    const auto size = fs::file_size(path, error);
    fileBytes_ = error ? 0 : static_cast<std::size_t>(size);
    return true;
}

void LogFile::rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code error;
    fs::remove(fileAt(directory_, keptFiles_ - 1), error);
    // Oldest first, so no rename lands on a file still to be moved: with three kept, .2 is
    // removed, .1 becomes .2 and the current log becomes .1.
    for (int index = keptFiles_ - 2; index >= 0; --index) {
        fs::rename(fileAt(directory_, index), fileAt(directory_, index + 1), error);
    }
    if (keptFiles_ == 1) {
        fs::remove(fileAt(directory_, 0), error);
    }
    openCurrent();
}

void LogFile::writeLine(const std::string& line) {
    // An empty file is not rotated, so a line longer than the limit still goes in whole. With a
    // limit of 100, a file of 90 bytes rotates before a line of 20.
    if (fileBytes_ > 0 && fileBytes_ + line.size() > rotateBytes_) {
        rotate();
    }
    if (!file_) {
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    fileBytes_ += line.size();
}

void LogFile::run() {
    const bool opened = openCurrent();
    std::unique_lock lock(mutex_);
    if (!opened) {
        writable_ = false;
        queue_.clear();
        queuedBytes_ = 0;
        drained_.notify_all();
        return;
    }
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping waits for an empty queue, so lines queued before the destructor are still
        // written.
        if (queue_.empty() && stopping_) {
            break;
        }
        std::vector<std::string> batch(std::make_move_iterator(queue_.begin()),
                                       std::make_move_iterator(queue_.end()));
        queue_.clear();
        queuedBytes_ = 0;
        const std::size_t dropped = dropped_;
        dropped_ = 0;
        writing_ = batch.size();
        lock.unlock();
        if (dropped > 0) {
            writeLine("[W]  " + std::to_string(dropped) +
                      " log lines were left out: the disk did not keep up\n");
        }
        for (const std::string& line : batch) {
            writeLine(line);
        }
        if (file_) {
            std::fflush(file_);
        }
        lock.lock();
        writing_ = 0;
        drained_.notify_all();
    }
}

std::string LogFile::readRecent(const fs::path& directory, std::size_t maxBytes) {
    std::string text;
    for (int index = kKeptFiles - 1; index >= 0; --index) {
        std::ifstream in(fileAt(directory, index), std::ios::binary);
        if (!in) {
            continue;
        }
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (text.size() <= maxBytes) {
        return text;
    }
    // The cut moves past the next line break: for "aaa\nbbb\nccc\n" and 6 bytes, start 6 lies
    // inside bbb and "ccc\n" is returned.
    std::size_t start = text.size() - maxBytes;
    const std::size_t lineStart = text.find('\n', start);
    start = lineStart == std::string::npos ? start : lineStart + 1;
    return text.substr(start);
}

}  // namespace drevik::log
