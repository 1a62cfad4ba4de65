#pragma once

#include <QIconEngine>
#include <QMap>
#include <QPixmap>
#include <QString>

namespace drevik::app {

// An icon drawn from one image file per size, each read only when a size near it is first asked
// for. The stock engine reads and decodes every file as it is added, which a start pays for even
// where nothing shows the icon (offscreen, most Wayland desktops).
class SizedFilesIconEngine : public QIconEngine {
public:
    // The image file of each square size, in pixels.
    explicit SizedFilesIconEngine(QMap<int, QString> files);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    bool isNull() override;

private:
    // The smallest file at least this large, else the largest.
    int fileSizeFor(const QSize& size) const;

    QMap<int, QString> files_;
    QMap<int, QPixmap> read_;
};

}  // namespace drevik::app
