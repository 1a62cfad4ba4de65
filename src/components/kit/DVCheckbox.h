#pragma once

#include <QAbstractButton>

#include <functional>

namespace drevik::components {

// A checkbox that keeps its own state: a click (or Space) flips it and then reports the new value.
// The owner may set the value at any time, which wins over what the user clicked.
class DVCheckbox : public QAbstractButton {
    Q_OBJECT

public:
    explicit DVCheckbox(bool checked = false, std::function<void(bool)> onChanged = {},
                        QWidget* parent = nullptr);

    bool isChecked() const { return QAbstractButton::isChecked(); }
    // The owner's value; does not call on-changed.
    void setChecked(bool checked);
    void setOnChanged(std::function<void(bool)> onChanged);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint& position) const override;

private:
    std::function<void(bool)> onChanged_;
    bool keyboardFocus_ = false;
};

}  // namespace drevik::components
