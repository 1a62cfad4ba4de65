/*
 * Builds the application and tray icons from images in the Qt resources. The application icon
 * gives an engine a table of PNG files by size, while the tray icon is drawn from one SVG per tone
 * at six sizes.
 */
#include "app/AppIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "app/SizedFilesIconEngine.h"
#include "config/DesktopIdentity.h"

namespace drevik::app {

QIcon applicationIcon() {
    QMap<int, QString> files;
    // Both %1 marks take the size, so 16 gives "16x16".
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        files.insert(size, QStringLiteral(":/app-icon/app/hicolor/%1x%1/apps/%2.png")
                               .arg(size)
                               .arg(QString::fromLatin1(config::kDesktopId)));
    }
    return QIcon(new SizedFilesIconEngine(std::move(files)));
}

QIcon trayIcon(TrayTone tone) {
    const char* name = tone == TrayTone::connected    ? "connected"
                       : tone == TrayTone::connecting ? "connecting"
                                                      : "inactive";
    // Drawn here rather than through an icon engine plugin, which an installation may lack.
    QSvgRenderer drawing(QStringLiteral(":/app-icon/tray/tray-%1.svg").arg(QLatin1String(name)));
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, so it is cleared before drawing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.render(&painter);
        // The painter must let go of the pixmap before the icon copies it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace drevik::app
