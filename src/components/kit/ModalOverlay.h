#pragma once

#include <QPointer>
#include <QWidget>

namespace drevik::components {

// Shows a dialog inside the window, over a dimmed barrier that takes every click: a click on the
// barrier or Escape dismisses it. While it is open, Tab moves only among the dialog's controls,
// and when it closes the focus returns to where it was.
class ModalOverlay : public QWidget {
    Q_OBJECT

public:
    // Opens `content` (taking ownership) centred over the window that holds `view`. Returns null,
    // and deletes `content`, when there is no such window.
    static ModalOverlay* open(QWidget* view, QWidget* content, const QString& accessibleName);

    QWidget* content() const { return content_; }

    // Closes as the user's dismissal does: dismissed() is emitted.
    void dismiss();
    // Closes after a choice: nothing is emitted.
    void finish();
    bool isClosing() const { return closing_; }
    // A dialog that only its own buttons close: the barrier and Escape then do nothing.
    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    // Gives the keyboard focus to the dialog's first control that takes it.
    void focusFirst();

    // The dialog is at most this share of the window's height.
    static constexpr qreal kMaxHeightShare = 0.8;

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    ModalOverlay(QWidget* host, QWidget* content);
    void placeContent();
    bool takesTabFocus(const QWidget* widget) const;
    void close();

    QWidget* content_;
    QPointer<QWidget> previousFocus_;
    bool closing_ = false;
    bool dismissible_ = true;
};

}  // namespace drevik::components
