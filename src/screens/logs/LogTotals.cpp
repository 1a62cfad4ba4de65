#include "screens/logs/LogTotals.h"

#include <QEvent>
#include <QSizePolicy>
#include <QStringList>
#include <QTextDocument>

#include <cmath>

#include "components/kit/KitFonts.h"

namespace drevik::screens::logs {

namespace {
// Spaces that do not break, so a line wraps only between figures.
QString unbroken(const QString& text) {
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return html;
}
}  // namespace

LogTotals::LogTotals(QWidget* parent) : QLabel(parent) {
    setFont(components::KitFonts::text(12));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    // Narrower than its one-line width when the bar needs it: it wraps, the buttons keep theirs.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void LogTotals::setFigures(const QList<Figure>& figures) {
    QStringList html;
    QStringList plain;
    for (const Figure& figure : figures) {
        QString value = QStringLiteral("<b>%1</b>").arg(unbroken(figure.value));
        if (figure.colour.isValid()) {
            value =
                QStringLiteral("<span style='color:%1'>%2</span>").arg(figure.colour.name(), value);
        }
        html << unbroken(figure.name + QStringLiteral(": ")) + value;
        plain << figure.name + QStringLiteral(": ") + figure.value;
    }
    setText(html.join(QStringLiteral("&nbsp;&nbsp; ")));
    const QString whole = plain.join(QStringLiteral(", "));
    setAccessibleName(whole);
    setToolTip(whole);
    measureLine();
}

QSize LogTotals::sizeHint() const {
    if (lineWidth_ == 0) {
        return QLabel::sizeHint();
    }
    const QMargins margins = contentsMargins();
    const int width = lineWidth_ + margins.left() + margins.right() + 2 * margin();
    return {width, heightForWidth(width)};
}

void LogTotals::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        measureLine();
    }
}

void LogTotals::measureLine() {
    QTextDocument document;
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    document.setHtml(text());
    // A pixel more than the ideal width, so rounding never wraps the last figure.
    lineWidth_ = static_cast<int>(std::ceil(document.idealWidth())) + 1;
    updateGeometry();
}

}  // namespace drevik::screens::logs
