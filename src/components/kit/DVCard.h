#pragma once

#include <QWidget>

#include <optional>

namespace drevik::components {

// Content on a white card: no shadow, a faint navy border, rounded corners.
class DVCard : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `content`. Without a height the card is as tall as its content.
    DVCard(QWidget* content, int width, std::optional<int> height = std::nullopt,
           QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

    // The card's width is fixed, so its height is whatever its content needs at that width
    // (wrapped text included) unless a height was given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Not width-dependent from outside: the owner's layout must not ask for the height at some
    // other width than the card's own.
    bool hasHeightForWidth() const override { return false; }

    static constexpr qreal kRadius = 12;
    static constexpr qreal kBorderWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content_;
};

}  // namespace drevik::components
