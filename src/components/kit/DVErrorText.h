#pragma once

#include <QLabel>

namespace drevik::components {

// One line of error under or above a form: red, bold. An empty message takes no space at all.
class DVErrorText : public QLabel {
    Q_OBJECT

public:
    explicit DVErrorText(const QString& message = {}, QWidget* parent = nullptr);

    QString message() const { return text(); }
    // Shows the message (announcing it to screen readers), or hides the line when it is empty.
    void setMessage(const QString& message);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace drevik::components
