#pragma once

#include <QDir>
#include <QList>
#include <QSize>
#include <QString>

namespace drevik::test {

// Every picture for review is taken in the narrow window and in the wide one with the map.
inline const QList<QSize> kReviewSizes = {QSize(600, 720), QSize(1200, 720)};

// Where a walk's pictures go: the directory the test command names, else screens/<walk> under
// the directory the test runs in.
inline QString reviewPictureDirectory(const QString& walk) {
    const QString configured = qEnvironmentVariable("DREVIK_SCREENS_DIR");
    return configured.isEmpty() ? QDir::current().filePath("screens/" + walk) : configured;
}

}  // namespace drevik::test
