#include "components/kit/WidgetText.h"

#include "components/kit/DVFittedText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QWidget>

namespace drevik::components {
namespace {

QString layoutText(const QLayout* layout);

QString itemText(QLayoutItem* item) {
    if (QWidget* widget = item->widget()) {
        return widgetText(widget);
    }
    if (QLayout* nested = item->layout()) {
        return layoutText(nested);
    }
    return {};
}

QString layoutText(const QLayout* layout) {
    QStringList parts;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Spacers are gaps, not children.
        if (item->widget() || item->layout()) {
            parts.append(itemText(item));
        }
    }
    return parts.join(u' ');
}

}  // namespace

QString widgetText(const QWidget* widget) {
    if (!widget) {
        return {};
    }
    // A fitted text reads as all of it, not as the part its room shows.
    if (const auto* fitted = qobject_cast<const DVFittedText*>(widget)) {
        return fitted->fullText();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // A label on the automatic format is shown as plain text (PlainTextLabels).
        return label->textFormat() == Qt::RichText
                   ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                   : label->text();
    }
    if (qobject_cast<const QAbstractButton*>(widget)) {
        return {};
    }
    if (const QLayout* layout = widget->layout()) {
        return layoutText(layout);
    }
    return {};
}

}  // namespace drevik::components
