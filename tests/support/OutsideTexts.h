#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>

namespace drevik::test {

// Names and messages as they may come from the user, the organisation or the service: each must
// be shown exactly as written, never read as markup.
inline QStringList outsideTexts() {
    return {
        QStringLiteral("<b>Bold</b><img src=x> first"),
        // Qt's automatic format takes an entity on the first line as a sign of markup.
        QStringLiteral("&lt;i&gt;not italic&lt;/i&gt; & co"),
        QStringLiteral("Long ") + QString(400, u'w') + QStringLiteral(" end"),
        QStringLiteral("bell\u0007 unit\u001F tab\t done"),
        QStringLiteral("\u202Egnp.exe right to left"),
        QStringLiteral("Team \U0001F600 wiki"),
    };
}

// A text as one JSON string, for the simulator's control commands.
inline QByteArray jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// The characters a label draws: its text when it shows plain text, else what the markup Qt reads
// in it renders to.
inline QString drawnText(const QLabel* label) {
    const bool markup = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return markup ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

}  // namespace drevik::test
