#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

class QLabel;

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::components {

class DVButton;
class KitClock;
class KitTimer;

// The transient message bar at the bottom of the window (what showAlert shows): the message and
// an "OK" action that hides it. A new message replaces the one showing; a message left alone goes
// away after a few seconds. The application window owns one and shows every alert through it.
class DVMessageBar : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kShowFor{4000};

    // Lies over the bottom of `window` and follows its size. `settings` and `clock` (the system
    // clock when null) must outlive the bar.
    DVMessageBar(QWidget* window, const i18n::LocaleSettings& settings, KitClock* clock = nullptr);
    ~DVMessageBar() override;

    // Shows `text` once the current frame has been drawn, replacing any message showing.
    void showAlert(const QString& text);
    // Shows `text` at once.
    void showMessage(const QString& text);
    void dismiss();

    bool isShowing() const { return isVisible(); }
    QString message() const;
    DVButton* okButton() const { return ok_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void place();

    const i18n::LocaleSettings& settings_;
    QLabel* text_;
    DVButton* ok_;
    std::unique_ptr<KitTimer> hideTimer_;
};

}  // namespace drevik::components
