#pragma once

#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "components/kit/DVInputType.h"

class QLineEdit;
class QPlainTextEdit;

namespace drevik::components {

class DVIconButton;

// The kit's text field: an outlined box whose label rests inside it and moves onto the outline
// once the field has focus or text. A password field hides its text behind an eye button. The
// field does not validate: screens check the text and show a DVErrorText.
class DVInput : public QWidget {
    Q_OBJECT

public:
    struct Options {
        DVInputType type = DVInputType::text;
        QString label{};
        // Without it the field takes all the width its layout offers.
        std::optional<int> width{};
        std::optional<int> height{};
        std::vector<DVInputFilter> inputFilters{};
        std::optional<int> maxLength{};
        std::vector<DVAutofillHint> autofillHints{};
        // Enter (Ctrl+Enter in a multi-line field).
        std::function<void()> onSubmitted{};
        // Shown at the end of a multiRoute field; the field takes ownership.
        QWidget* trailing = nullptr;
    };

    explicit DVInput(Options options, QWidget* parent = nullptr);

    DVInputType type() const { return options_.type; }
    QString text() const;
    void setText(const QString& text);
    QString label() const { return options_.label; }
    void setLabel(const QString& label);
    void setOnSubmitted(std::function<void()> onSubmitted);

    bool isObscured() const { return obscured_; }
    void setObscured(bool obscured);
    // What the eye of a password field says it does: `show` while the text is hidden, `hide`
    // while it shows. Until they are given the eye is named by the field's label.
    void setEyeNames(const QString& show, const QString& hide);

    // Where the label sits: on the outline (focus or text) or inside the box.
    bool isLabelFloating() const;

    // The editing widget (a QLineEdit, or a QPlainTextEdit for multiRoute).
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return lineEdit_; }
    QPlainTextEdit* textEdit() const { return textEdit_; }
    // The eye of a password field; none for other types.
    DVIconButton* eyeButton() const { return eye_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEditor();
    void applyFilters(const QString& edited);
    void applyObscured();
    void nameEye();
    void updateFloat();
    Qt::InputMethodHints inputHints() const;
    QFont labelFont() const;
    int boxHeight() const;
    int topInset() const;

    Options options_;
    bool obscured_;
    QLineEdit* lineEdit_ = nullptr;
    QPlainTextEdit* textEdit_ = nullptr;
    DVIconButton* eye_ = nullptr;
    QString eyeShowName_;
    QString eyeHideName_;
    QVariantAnimation floatAnimation_;
    qreal floatProgress_ = 0;
    bool floating_ = false;
};

}  // namespace drevik::components
