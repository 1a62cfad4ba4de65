#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>

namespace drevik::screens::logs {

// The figures at the end of a log's tool bar ("Total: 3  Errors: 1  Warnings: 0"). A figure's
// name and value stay together; in a bar too narrow for the line it wraps between figures
// instead of being cut, and the whole line is the label's accessible name and tooltip.
class LogTotals : public QLabel {
    Q_OBJECT
public:
    struct Figure {
        QString name;
        QString value;
        // The value's colour; an invalid colour keeps the text's own.
        QColor colour;
    };

    explicit LogTotals(QWidget* parent = nullptr);
    void setFigures(const QList<Figure>& figures);

    // The whole line: a wrapping label would otherwise ask for a narrower, taller box and wrap
    // in a bar that has room for one line.
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void measureLine();

    int lineWidth_ = 0;
};

}  // namespace drevik::screens::logs
