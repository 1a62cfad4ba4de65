#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

class QFontMetrics;

namespace drevik::components {

// Plain text that always fits the room it is given: a line too wide is broken where a reader
// expects it (after a space, a slash, a colon, a dot, a comma...), a piece that still does not fit
// ends in an ellipsis, and so does the last line that fits when the lines run out of height. The
// full text is the accessible name at all times and the tool tip whenever part of it is hidden.
// The size it asks for is the full text's, so fitting never moves the layout around it.
class DVFittedText : public QLabel {
    Q_OBJECT

public:
    explicit DVFittedText(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }
    // Whether part of the full text is hidden behind an ellipsis.
    bool isCut() const { return cut_; }

    // The lines `text` is shown as in `width` and at most `maxLines` lines; `cut` says whether
    // part of it had to give way to an ellipsis.
    static QStringList fit(const QString& text, const QFontMetrics& metrics, int width,
                           int maxLines, bool* cut = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // As tall as its lines once broken at this width: a layout that has the room shows them all.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The full text fitted to a width and a number of lines. A table sets the same few sizes
    // again and again (a column that grows and shrinks back, the layout asking for the height at
    // a width), so the last few fits are kept until the text or the font changes.
    struct Fit {
        int width = 0;
        int maxLines = 0;
        QStringList lines;
        bool cut = false;
    };
    const Fit& fitted(int width, int maxLines) const;
    void refit();

    QString full_;
    bool cut_ = false;
    mutable QList<Fit> fits_;
};

}  // namespace drevik::components
