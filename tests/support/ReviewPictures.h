#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

#include <utility>

namespace drevik::test {

// Every picture for review is taken in the narrow window and in the wide one with the map.
inline const QList<QSize> kReviewSizes = {QSize(600, 720), QSize(1200, 720)};

// The wide tables are also seen in the windows of a common laptop and a common desktop screen.
inline const QList<QSize> kTableReviewSizes = {QSize(1366, 768), QSize(1920, 1080)};

// Where a walk's pictures go: the directory the test command names, else screens/<walk> under
// the directory the test runs in.
inline QString reviewPictureDirectory(const QString& walk) {
    const QString configured = qEnvironmentVariable("DREVIK_SCREENS_DIR");
    return configured.isEmpty() ? QDir::current().filePath("screens/" + walk) : configured;
}

// Pictures from an earlier run would mislead the review: a walk starts from an empty directory.
inline void clearReviewPictures(const QString& directory) {
    QDir folder(directory);
    folder.mkpath(".");
    for (const QString& old : folder.entryList({"*.png"}, QDir::Files)) {
        folder.remove(old);
    }
}

// Saves a window's picture as <name>_<width>x<height>.png and checks what a picture for review
// must show to be worth looking at: the window at the size its name gives (or, for a picture of
// the page alone, the room that window leaves the page: `shownSize`), more than one flat
// colour, and something other than the picture taken just before it in the same walk (a step
// that changed nothing on screen did not do what the walk meant it to).
inline void saveReviewPicture(const QImage& image, const QString& directory, const QString& name,
                              const QSize& windowSize, const QSize& shownSize = {}) {
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    const QString file = QDir(directory).filePath(
        QString("%1_%2x%3.png").arg(name).arg(windowSize.width()).arg(windowSize.height()));
    ASSERT_TRUE(image.save(file)) << file.toStdString();
    EXPECT_EQ(image.deviceIndependentSize().toSize(), shownSize.isValid() ? shownSize : windowSize)
        << name.toStdString() << " is not the window at the size its name gives";
    int differing = 0;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            differing += image.pixel(x, y) != first ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 50) << name.toStdString() << " looks blank";
    static QMap<QString, std::pair<QString, QImage>> previous;
    const auto before = previous.constFind(directory);
    if (before != previous.constEnd()) {
        EXPECT_NE(before->second.convertToFormat(QImage::Format_ARGB32),
                  image.convertToFormat(QImage::Format_ARGB32))
            << name.toStdString() << " shows the same as " << before->first.toStdString();
    }
    previous.insert(directory, {name, image});
}

}  // namespace drevik::test
