#include "components/kit/DVFittedText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>

namespace drevik::components {
namespace {

// After these a line may break: between words, and between the parts of an address or a path.
bool breaksAfter(QChar character) {
    static const QString kBreaks = QStringLiteral(" /:.,;&?=-_|");
    return kBreaks.contains(character);
}

// A dot or a colon between digits is inside a number address or a port ("203.0.113.69",
// "11:8443"): a reader takes half an address on one line for a whole one.
bool insideNumber(const QString& line, qsizetype at) {
    const QChar character = line.at(at);
    return (character == u'.' || character == u':') && at > 0 && at + 1 < line.size() &&
           line.at(at - 1).isDigit() && line.at(at + 1).isDigit();
}

QStringList piecesOf(const QString& line) {
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype at = 0; at < line.size(); ++at) {
        // A run of spaces (an indent) stays whole.
        if (breaksAfter(line.at(at)) && !insideNumber(line, at) &&
            !(at + 1 < line.size() && line.at(at + 1) == u' ')) {
            pieces.append(line.mid(start, at + 1 - start));
            start = at + 1;
        }
    }
    if (start < line.size()) {
        pieces.append(line.mid(start));
    }
    return pieces;
}

// The fits a label keeps: a column's two widths and the height asked for at each.
constexpr qsizetype kKeptFits = 4;
// Line counts up to this are measured once per font; more are measured each time.
constexpr int kKeptLineHeights = 64;

int measuredLinesHeight(const QFont& font, int lines) {
    const QString sample = QStringLiteral("X\n").repeated(qMax(0, lines - 1)) + u'X';
    return QFontMetrics(font).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, sample).height();
}

// The height the label draws lines in, measured as it measures them. Laying out the sample is
// what costs, and every label of a font gets the same answer: the answers are kept per font
// (the widgets live on one thread).
int linesHeight(const QFont& font, int lines) {
    lines = qMax(1, lines);
    if (lines > kKeptLineHeights) {
        return measuredLinesHeight(font, lines);
    }
    static QHash<QFont, QList<int>> kept;
    QList<int>& heights = kept[font];
    while (heights.size() < lines) {
        heights.append(measuredLinesHeight(font, int(heights.size()) + 1));
    }
    return heights.at(lines - 1);
}

QString withEllipsis(const QString& text, const QFontMetrics& metrics, int width) {
    const QString ellipsis(QChar(0x2026));
    // Even a text that fits ends in the ellipsis: more follows it.
    if (metrics.horizontalAdvance(text + ellipsis) <= width) {
        return text + ellipsis;
    }
    return metrics.elidedText(text + ellipsis + ellipsis, Qt::ElideRight, width);
}

}  // namespace

DVFittedText::DVFittedText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void DVFittedText::setFullText(const QString& text) {
    if (text == full_ && !text.isEmpty()) {
        return;
    }
    full_ = text;
    fits_.clear();
    setAccessibleName(text.trimmed());
    updateGeometry();
    refit();
}

QStringList DVFittedText::fit(const QString& text, const QFontMetrics& metrics, int width,
                              int maxLines, bool* cut) {
    QStringList lines;
    bool hidden = false;
    // Where each shown line starts in the text, for the last line to say what follows it.
    QList<qsizetype> starts;
    qsizetype offset = 0;
    for (const QString& line : text.split(u'\n')) {
        // A continued line keeps its line's indent, so that it reads as part of it.
        qsizetype indentSize = 0;
        while (indentSize < line.size() && line.at(indentSize) == u' ') {
            ++indentSize;
        }
        const QString indent = line.left(indentSize);
        QString current;
        qsizetype currentStart = offset;
        const qsizetype linesBefore = lines.size();
        for (const QString& piece : piecesOf(line)) {
            if (metrics.horizontalAdvance(current + piece) <= width) {
                current += piece;
            } else {
                if (!current.trimmed().isEmpty()) {
                    lines.append(current);
                    starts.append(currentStart);
                }
                // A continued line starts at the text, not at the space it broke on.
                currentStart = offset;
                qsizetype first = 0;
                while (first < piece.size() && piece.at(first) == u' ') {
                    ++first;
                }
                current = current.isEmpty() ? piece : indent + piece.mid(first);
                if (metrics.horizontalAdvance(current) > width) {
                    lines.append(withEllipsis(current, metrics, width));
                    hidden = true;
                    starts.append(currentStart);
                    current.clear();
                    currentStart = offset + piece.size();
                }
            }
            offset += piece.size();
        }
        // An empty line stays; nothing is left over after a piece that ended in an ellipsis.
        if (!current.isEmpty() || lines.size() == linesBefore) {
            lines.append(current);
            starts.append(currentStart);
        }
        ++offset;  // the line break
    }
    if (lines.size() > maxLines) {
        const QString rest = text.mid(starts.at(maxLines - 1)).replace(u'\n', u' ').trimmed();
        lines = lines.mid(0, maxLines - 1);
        lines.append(withEllipsis(rest, metrics, width));
        hidden = true;
    }
    if (cut) {
        *cut = hidden;
    }
    return lines;
}

const DVFittedText::Fit& DVFittedText::fitted(int width, int maxLines) const {
    for (qsizetype at = 0; at < fits_.size(); ++at) {
        if (fits_.at(at).width == width && fits_.at(at).maxLines == maxLines) {
            if (at > 0) {
                fits_.move(at, 0);
            }
            return fits_.first();
        }
    }
    Fit made{width, maxLines, {}, false};
    made.lines = fit(full_, QFontMetrics(font()), width, maxLines, &made.cut);
    if (fits_.size() == kKeptFits) {
        fits_.removeLast();
    }
    fits_.prepend(std::move(made));
    return fits_.first();
}

void DVFittedText::refit() {
    const QRect room = contentsRect();
    QString shown = full_;
    if (room.width() > 0 && room.height() > 0 && !full_.isEmpty()) {
        // Lines add a fixed height each; the one-line and two-line heights say how much.
        const int first = linesHeight(font(), 1);
        const int each = qMax(1, linesHeight(font(), 2) - first);
        int maxLines = 1 + qMax(0, (room.height() - first) / each);
        while (maxLines > 1 && linesHeight(font(), maxLines) > room.height()) {
            --maxLines;
        }
        const Fit& made = fitted(room.width() - 2 * margin(), maxLines);
        shown = made.lines.join(u'\n');
        cut_ = made.cut;
    } else {
        cut_ = false;
    }
    if (shown != text()) {
        setText(shown);
    }
    setToolTip(cut_ ? full_ : QString());
}

QSize DVFittedText::sizeHint() const {
    const QFontMetrics metrics(font());
    const QStringList lines = full_.split(u'\n');
    int widest = 0;
    for (const QString& line : lines) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    const int height = linesHeight(font(), int(lines.size()));
    const QMargins margins = contentsMargins();
    return QSize(widest + 2 * margin() + margins.left() + margins.right() + 1,
                 height + 2 * margin() + margins.top() + margins.bottom())
        .expandedTo(minimumSize());
}

bool DVFittedText::hasHeightForWidth() const {
    return true;
}

int DVFittedText::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int room = width - 2 * margin() - margins.left() - margins.right();
    const auto lines = int(fitted(qMax(1, room), INT_MAX).lines.size());
    return qMax(minimumHeight(),
                linesHeight(font(), lines) + 2 * margin() + margins.top() + margins.bottom());
}

QSize DVFittedText::minimumSizeHint() const {
    const QSize natural = sizeHint();
    const QFontMetrics metrics(font());
    return {qMin(natural.width(), metrics.horizontalAdvance(QStringLiteral("0000000"))),
            linesHeight(font(), 1)};
}

void DVFittedText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void DVFittedText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fits_.clear();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange) {
        updateGeometry();
        refit();
    }
}

}  // namespace drevik::components
