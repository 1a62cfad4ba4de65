#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace drevik::components {

// Spans the full width and shades its content while the pointer is over it.
class HoverContainer : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `content`.
    explicit HoverContainer(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    bool isHovered() const { return hovered_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Whether the shade shows; subclasses add their own reasons (keyboard focus).
    virtual bool wantsShade() const { return hovered_; }
    void updateShade();

private:
    QWidget* content_;
    bool hovered_ = false;
    QVariantAnimation shade_;
    qreal shadeLevel_ = 0;
};

}  // namespace drevik::components
