#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;

namespace drevik::components {

// The frame of every dialog: a white panel with rounded corners, the title in bold above the
// body. At least 316 pixels wide; when the body is taller than the room the window leaves
// (ModalOverlay allows 80 % of its height), the body scrolls under the title.
class DVModal : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `body`.
    DVModal(const QString& title, QWidget* body, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    QWidget* body() const { return body_; }
    QLabel* titleLabel() const { return title_; }
    QScrollArea* scrollArea() const { return scroll_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kMinWidth = 316;
    static constexpr qreal kRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int titleHeight(int width) const;

    QLabel* title_;
    QScrollArea* scroll_;
    QWidget* body_;
};

}  // namespace drevik::components
