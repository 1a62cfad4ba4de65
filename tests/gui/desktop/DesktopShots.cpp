// Pictures for review by eye (screens/desktop/*.png): the application icon at every size it ships
// in, on a light and a dark ground; the tray's three drawings at tray sizes; and the tray menu
// without a route and with one running.
#include <gtest/gtest.h>

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <chrono>

#include "../access/AccessFixture.h"
#include "app/AppIcons.h"
#include "app/DrevikTray.h"
#include "app/MainWindow.h"
#include "support/AwaitTask.h"
#include "support/ReviewPictures.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

// The picture folder for this suite, shared by the clearing before the first test and by each
// save.
QString outputDirectory() {
    return test::reviewPictureDirectory("desktop");
}

// The sheet's width follows from this list. Each size takes max(size, 40) + 16 pixels: four times
// 56 up to 32, then 64, 80, 144 and 272, which from the left edge of 12 ends at 796 of the sheet's
// 800. Another size needs a wider sheet.
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
const QColor kGrounds[] = {QColor("#F4F6FA"), QColor("#20242C")};

// Writes a label in an ink picked by the ground's lightness, which runs from 0 to 255: the light
// ground has 247 and gets dark ink, the dark one has 38 and gets light ink. It changes the
// painter's pen and font and does not put them back.
void caption(QPainter& painter, const QRect& box, const QString& text, const QColor& ground) {
    painter.setPen(ground.lightness() > 128 ? QColor("#142255") : QColor("#E6E9F2"));
    painter.setFont(QFont(QStringLiteral("Manrope"), 9));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
}

class DesktopShots : public test::AccessSuite {
protected:
    // GoogleTest calls the function of this name on the fixture itself, and this one hides the
    // base's, so the base has to be called here. Clearing belongs here rather than in SetUp
    // because it runs once for the suite: before each test it would take away the pictures of the
    // tests before.
    static void SetUpTestSuite() {
        AccessSuite::SetUpTestSuite();
        test::clearReviewPictures(outputDirectory());
    }

    // Puts the open menu, the tray icon and a hand-drawn tooltip side by side in one picture. The
    // tooltip is painted from the tray's own text, so only its frame and font are made up here.
    void shootMenu(app::DrevikTray& tray, const QString& name) {
        QMenu* menu = tray.menu();
        // popup() returns at once, where exec() would hold the test until the menu closed.
        menu->popup(QPoint(0, 0));
        // The connect entry under the keyboard, as a user going down the menu sees it.
        menu->setActiveAction(menu->actions().at(1));
        test::drainEvents();
        const QImage entries = menu->grab().toImage();
        menu->hide();
        // The tooltip as the desktop shows it beside the menu.
        QImage picture(entries.width() + 320, std::max(entries.height(), 90) + 16,
                       QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so the ground is filled before anything is drawn.
        picture.fill(QColor("#DDE1EA"));
        QPainter painter(&picture);
        painter.drawImage(8, 8, entries);
        painter.drawPixmap(entries.width() + 24, 8, tray.icon().pixmap(24, 24));
        // The box ends at entries.width() + 312, which leaves 8 of the 320 extra pixels as a
        // margin. Its bottom at 80 fits even beside a short menu, as the picture is at least 106
        // high.
        const QRect tip(entries.width() + 56, 8, 256, 72);
        painter.fillRect(tip, QColor("#FFFFFF"));
        painter.setPen(QColor("#142255"));
        painter.drawRect(tip.adjusted(0, 0, -1, -1));
        painter.setFont(QFont(QStringLiteral("Manrope"), 9));
        painter.drawText(tip.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, tray.toolTip());
        // Painting ends before the picture is handed over for saving.
        painter.end();
        test::saveReviewPicture(picture, outputDirectory(), name, picture.size());
    }
};

// Lays the icon sizes out in two bands, one for each ground, with the size in pixels under each
// icon.
TEST_F(DesktopShots, ApplicationIconAtEverySize) {
    // The height of a band is cell + 20 = 300. The largest icon starts 12 below the band's top and
    // ends at 268, and its caption runs from 272 to 288, so both stay inside.
    const int cell = 280;
    QImage sheet(800, 2 * (cell + 20), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    const QIcon icon = app::applicationIcon();
    for (int row = 0; row < 2; ++row) {
        const QRect band(0, row * (cell + 20), sheet.width(), cell + 20);
        painter.fillRect(band, kGrounds[row]);
        int x = 12;
        for (int size : kIconSizes) {
            // The file of that size as shipped, not a scaled neighbour.
            const QPixmap pixmap = icon.pixmap(QSize(size, size));
            ASSERT_EQ(pixmap.size(), QSize(size, size));
            painter.drawPixmap(x, band.top() + 12, pixmap);
            caption(painter, QRect(x, band.top() + 16 + size, std::max(size, 40), 16),
                    QString::number(size), kGrounds[row]);
            // Steps by the caption's width where that is wider than the icon: 16 moves on by 56,
            // 128 by 144. Captions of small icons would otherwise run into each other.
            x += std::max(size, 40) + 16;
        }
    }
    painter.end();
    test::saveReviewPicture(sheet, outputDirectory(), "app_icon_sizes", sheet.size());
}

// One row of 64 pixels for each pair of ground and tone, with the tone's name after the last size.
TEST_F(DesktopShots, TrayDrawingsAtTraySizes) {
    const app::TrayTone tones[] = {app::TrayTone::inactive, app::TrayTone::connecting,
                                   app::TrayTone::connected};
    const int sizes[] = {16, 22, 24, 32, 48};
    // Two grounds with three tones make six rows, 384 pixels, and the 16 are the 8 added after
    // each ground. Another tone needs the 3 here changed too.
    QImage sheet(560, 2 * 3 * 64 + 16, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    int y = 0;
    for (const QColor& ground : kGrounds) {
        for (app::TrayTone tone : tones) {
            painter.fillRect(QRect(0, y, sheet.width(), 64), ground);
            int x = 12;
            for (int size : sizes) {
                // Centres each size in its row: 16 starts 24 below the row's top, 48 starts 8
                // below.
                painter.drawPixmap(x, y + (64 - size) / 2, app::trayIcon(tone).pixmap(size, size));
                x += size + 24;
            }
            caption(painter, QRect(x, y + 24, 160, 20),
                    tone == app::TrayTone::inactive     ? QStringLiteral("inactive")
                    : tone == app::TrayTone::connecting ? QStringLiteral("connecting")
                                                        : QStringLiteral("connected"),
                    ground);
            y += 64;
        }
        y += 8;
    }
    painter.end();
    test::saveReviewPicture(sheet, outputDirectory(), "tray_icons", sheet.size());
}

TEST_F(DesktopShots, TrayMenuWithoutAndWithTheRoute) {
    app::DrevikTray tray(shell().context(), shell().window);
    shootMenu(tray, "tray_menu_inactive");
    // The same entry connects and disconnects, depending on the state. Triggering it only begins
    // the change, so the picture waits until the tray itself shows the route as connected.
    tray.toggleAction()->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return tray.look().tone == app::TrayTone::connected; }, 15s));
    shootMenu(tray, "tray_menu_connected");
    // Stops the route again and waits for it, so that the test does not end with one running.
    tray.toggleAction()->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return tray.look().tone == app::TrayTone::inactive; }, 15s));
}

}  // namespace
