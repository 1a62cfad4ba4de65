// The landing screens' background read back from the cache directory instead of drawn again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "components/kit/CoveringPictures.h"
#include "components/kit/KitAssets.h"

using namespace drevik;
using components::CoveringPictures;
using components::KitAssets;

namespace {

// The pattern limits the count to picture files, so anything else in the directory doesn't disturb
// the size checks.
QStringList storedFiles(const QTemporaryDir& directory) {
    return QDir(directory.path()).entryList({"*.raw"}, QDir::Files);
}

TEST(CoveringPictures, AStoredPictureIsReadBackAndABrokenOneDrawnAgain) {
    QTemporaryDir directory;
    const QSize area(300, 200);
    // Drawn without the cache directory, this is the reference that the pictures from the cache
    // are compared with.
    const QImage drawn = KitAssets::renderCovering(KitAssets::background(), area);
    ASSERT_FALSE(drawn.isNull());
    // The directory is still empty here, so this call has to draw the picture and leave exactly
    // one file behind.
    EXPECT_EQ(CoveringPictures::covering(KitAssets::background(), area, 1.0, directory.path()),
              drawn);
    ASSERT_EQ(storedFiles(directory).size(), 1);
    const QString file = QDir(directory.path()).filePath(storedFiles(directory).first());

    // What the next start gets is what the file holds: a pixel changed in it shows.
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadWrite));
    // A pixel takes 4 bytes and the pixels run to the end of the file, so the last 4 bytes are the
    // bottom right pixel, (299, 199) for 300 × 200.
    const qint64 lastPixel = stored.size() - 4;
    ASSERT_TRUE(stored.seek(lastPixel));
    const QRgb marked = qRgb(1, 2, 3);
    ASSERT_EQ(stored.write(reinterpret_cast<const char*>(&marked), 4), 4);
    stored.close();
    const QImage read =
        CoveringPictures::covering(KitAssets::background(), area, 1.0, directory.path());
    EXPECT_EQ(read.pixel(area.width() - 1, area.height() - 1), marked);

    // A cut-off file or one of something else is drawn again, and the file made whole.
    for (const QByteArray& broken : {QByteArray("not a picture"), QByteArray()}) {
        QFile overwritten(file);
        ASSERT_TRUE(overwritten.open(QIODevice::WriteOnly | QIODevice::Truncate));
        overwritten.write(broken);
        overwritten.close();
        // Asked twice on purpose: the first call meets the broken file, the second the file that
        // the first call left.
        EXPECT_EQ(CoveringPictures::covering(KitAssets::background(), area, 1.0, directory.path()),
                  drawn);
        EXPECT_EQ(CoveringPictures::covering(KitAssets::background(), area, 1.0, directory.path()),
                  drawn);
    }
    // The loop left a whole file. Cutting 100 bytes, or 25 pixels, keeps its beginning intact, so
    // the missing end is what has to be noticed.
    ASSERT_TRUE(QFile::resize(file, QFileInfo(file).size() - 100));
    EXPECT_EQ(CoveringPictures::covering(KitAssets::background(), area, 1.0, directory.path()),
              drawn);
}

TEST(CoveringPictures, KeepsOnlyTheNewestFewSizes) {
    QTemporaryDir directory;
    // Seven widths, 100 to 160 in steps of 10, are stored one after the other; three files may
    // remain.
    for (int width = 100; width <= 160; width += 10) {
        ASSERT_FALSE(CoveringPictures::covering(KitAssets::background(), QSize(width, 80), 1.0,
                                                directory.path())
                         .isNull());
    }
    EXPECT_EQ(storedFiles(directory).size(), 3);
}

}  // namespace
