#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;

namespace drevik::screens {

class FooterLink;

// The start screens' frame: the background picture over the whole area, the content centred on
// it and, when switched on, a footer line near the bottom: a text, a separator and a clickable
// "Change language".
//
// The picture for a size an earlier start stored (CoveringPictures) is read at once; any other is
// drawn on a worker thread: the first frame shows the plain background and the picture a moment
// later, and a resize shows the previous picture, still anchored at the bottom, until the new one
// is ready.
class LayoutCentered : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `content`.
    LayoutCentered(QWidget* content, bool showFooter, QWidget* parent = nullptr);

    void setFooterText(const QString& text);
    void setLanguageText(const QString& text);
    void setOnLanguage(std::function<void()> onLanguage) { onLanguage_ = std::move(onLanguage); }

    QLabel* footerLabel() const { return footerText_; }
    // Whether the background picture for the current size is ready; `backgroundReady` says when.
    bool hasBackground() const;
    FooterLink* languageLink() const { return languageLink_; }

    static constexpr int kFooterBottom = 35;
    static constexpr int kFooterSize = 15;

signals:
    void backgroundReady();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize backgroundPixels() const;
    void renderBackground();
    void takeBackground();

    QWidget* footer_ = nullptr;
    QLabel* footerText_ = nullptr;
    FooterLink* languageLink_ = nullptr;
    std::function<void()> onLanguage_;
    QPixmap background_;
    // One picture is drawn at a time; a size that changes meanwhile is drawn once it is done.
    QFutureWatcher<QImage> rendering_;
};

}  // namespace drevik::screens
