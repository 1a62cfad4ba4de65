#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;

namespace drevik::screens {

class FooterLink;

// The start screens' frame: the background picture over the whole area, the content centred on
// it and, when switched on, a footer line near the bottom: a text, a separator and a clickable
// "Change language".
class LayoutCentered : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `content`.
    LayoutCentered(QWidget* content, bool showFooter, QWidget* parent = nullptr);

    void setFooterText(const QString& text);
    void setLanguageText(const QString& text);
    void setOnLanguage(std::function<void()> onLanguage) { onLanguage_ = std::move(onLanguage); }

    QLabel* footerLabel() const { return footerText_; }
    FooterLink* languageLink() const { return languageLink_; }

    static constexpr int kFooterBottom = 35;
    static constexpr int kFooterSize = 15;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* footer_ = nullptr;
    QLabel* footerText_ = nullptr;
    FooterLink* languageLink_ = nullptr;
    std::function<void()> onLanguage_;
    QPixmap background_;
};

}  // namespace drevik::screens
