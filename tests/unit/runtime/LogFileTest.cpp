/*
 * Exercises the log on disk, from the rotating LogFile up to the client log that connects the
 * shared logger to it. Lines are appended, flushed and then read back, either file by file or
 * through the functions that join the files. Temporary directories keep the tests apart from each
 * other and from real logs.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/ClientLogFile.h"
#include "runtime/log/LogFile.h"
#include "runtime/log/Logger.h"

using drevik::log::LogFile;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFile, RotatesAtTheLimitAndKeepsThreeFiles) {
    QTemporaryDir directory;
    const fs::path dir = directory.path().toStdString();
    constexpr std::size_t kLimit = 1000;
    {
        LogFile file(dir, kLimit);
        // 100 lines of 50 bytes: five files' worth, of which the last three stay.
        for (int i = 0; i < 100; ++i) {
            // The text is 56 characters with its colour codes, 57 bytes with the terminator, so it
            // fits the buffer uncut.
            char line[64];
            std::snprintf(line, sizeof line, "\x1b[38;5;12m[I]\x1b[0m  line %03d %s", i,
                          std::string(28, 'x').c_str());
            file.append(line);
        }
        file.flush();
    }
    // Index 0 is the current file and higher indices are older, so a file at 3 would mean that
    // rotation kept one too many.
    EXPECT_FALSE(fs::exists(LogFile::fileAt(dir, 3)));
    for (int index = 0; index < 3; ++index) {
        // Stops here if a file is missing, because file_size throws for a path that does not
        // exist.
        ASSERT_TRUE(fs::exists(LogFile::fileAt(dir, index))) << index;
        EXPECT_LE(fs::file_size(LogFile::fileAt(dir, index)), kLimit) << index;
    }
    // The newest lines are in the current file, none cut, without colour codes.
    const std::string current = readAll(LogFile::fileAt(dir, 0));
    EXPECT_NE(current.find("[I]  line 099 "), std::string::npos);
    EXPECT_EQ(current.find('\x1b'), std::string::npos);
    EXPECT_EQ(current.back(), '\n');
    // Read back oldest first, in order, across the files.
    const std::string recent = LogFile::readRecent(dir, 1'000'000);
    // A missing line gives npos, the largest value, so each comparison also proves that its left
    // line was found.
    EXPECT_LT(recent.find("line 050"), recent.find("line 080"));
    EXPECT_LT(recent.find("line 080"), recent.find("line 099"));
    EXPECT_EQ(recent.find("line 000"), std::string::npos);
    // A limited read starts at a whole line.
    const std::string tail = LogFile::readRecent(dir, 120);
    EXPECT_EQ(tail.rfind("[I]  line 098", 0), 0u) << tail;
}

TEST(LogFile, ALaterStartAppendsAndTheLoggerWritesThroughTheClientLog) {
    QTemporaryDir directory;
    {
        drevik::exchange::ClientLogFile client(directory.path());
        drevik::log::logger().info("first run");
        client.file().flush();
    }
    {
        // Opening the same directory again must keep what the first run wrote, and the logger must
        // follow the new object.
        drevik::exchange::ClientLogFile client(directory.path());
        drevik::log::logger().warning("second run");
        client.file().flush();
    }
    // Once the client log is gone, lines no longer reach the file.
    drevik::log::logger().info("after");
    const QString text = drevik::exchange::readClientLog(directory.path());
    EXPECT_TRUE(text.contains("[I]  first run\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[W]  second run\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("after"));
}

TEST(LogFile, AnUnwritableDirectoryDropsLinesWithoutBlocking) {
    QTemporaryDir directory;
    // A regular file stands where a parent directory is needed, so "logs" cannot be created below
    // it, whatever rights the user running the test has.
    const fs::path blocker = fs::path(directory.path().toStdString()) / "file";
    std::ofstream(blocker) << "not a directory";
    LogFile file(blocker / "logs");
    file.append("lost");
    file.flush();
    EXPECT_FALSE(file.isWritable());
}

TEST(ClientLogDirectory, FollowsTheStateHome) {
    // The environment belongs to the whole process, so the value is put back at the end. The
    // checks are EXPECT, not ASSERT, so that a failure still reaches that last line.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/state-home");
    EXPECT_EQ(drevik::exchange::clientLogDirectory(), "/tmp/state-home/drevik-orlu");
    // A relative value is not a base directory.
    qputenv("XDG_STATE_HOME", "relative");
    EXPECT_TRUE(drevik::exchange::clientLogDirectory().endsWith("/.local/state/drevik-orlu"));
    qputenv("XDG_STATE_HOME", saved);
}

}  // namespace
