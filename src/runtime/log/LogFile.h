#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace drevik::log {

// The client's log lines in files: <directory>/drevik-orlu.log, and when it would pass
// `rotateBytes` it becomes drevik-orlu.1.log (the one before becomes .2, the oldest goes), so at
// most `keptFiles` files remain. Lines are queued and written by a thread of its own, so the
// thread that logs never waits for the disk; when the disk falls far behind, lines are dropped
// and the file says how many. Colour codes are left out of the files.
class LogFile {
public:
    static constexpr std::size_t kRotateBytes = std::size_t{1024} * 1024;
    static constexpr int kKeptFiles = 3;
    static constexpr std::size_t kMaxQueuedBytes = std::size_t{4} * 1024 * 1024;

    explicit LogFile(std::filesystem::path directory, std::size_t rotateBytes = kRotateBytes,
                     int keptFiles = kKeptFiles);
    // Writes what is queued, then stops.
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Queues one line; never waits for the disk.
    void append(std::string_view line);
    // Waits until every line queued so far is on disk (for tests and before reading back).
    void flush();
    const std::filesystem::path& directory() const { return directory_; }
    // False when the directory or the file could not be opened; lines are then dropped.
    bool isWritable() const;

    // The file name of the current log (index 0) or of an older one (1, 2, ...).
    static std::filesystem::path fileAt(const std::filesystem::path& directory, int index);
    // The last `maxBytes` of the logs in `directory`, oldest first, cut at a line start.
    static std::string readRecent(const std::filesystem::path& directory, std::size_t maxBytes);
    // The line without the terminal's colour sequences.
    static std::string plainLine(std::string_view line);

private:
    void run();
    bool openCurrent();
    void rotate();
    void writeLine(const std::string& line);

    std::filesystem::path directory_;
    std::size_t rotateBytes_;
    int keptFiles_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    std::size_t dropped_ = 0;
    std::size_t writing_ = 0;
    bool stopping_ = false;
    bool writable_ = true;

    // Only the writer thread touches these.
    std::FILE* file_ = nullptr;
    std::size_t fileBytes_ = 0;

    std::thread writer_;
};

}  // namespace drevik::log
