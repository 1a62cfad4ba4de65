#include "components/kit/DVErrorText.h"

#include <QAccessible>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"

namespace drevik::components {

DVErrorText::DVErrorText(const QString& message, QWidget* parent) : QLabel(parent) {
    ensureKitReady();
    setFont(KitFonts::text(15, QFont::Bold));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colours::errorRed);
    setPalette(palette);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMessage(message);
}

void DVErrorText::setMessage(const QString& message) {
    setText(message);
    // Hidden rather than empty, so that the owner's layout closes the gap. (A line without a
    // parent is left for its owner to show, so that it never pops up as a window of its own.)
    if (message.isEmpty()) {
        hide();
    } else if (parentWidget()) {
        show();
    }
    updateGeometry();
    if (!message.isEmpty()) {
        QAccessibleEvent event(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}

QSize DVErrorText::sizeHint() const {
    return text().isEmpty() ? QSize(0, 0) : QLabel::sizeHint();
}

QSize DVErrorText::minimumSizeHint() const {
    return text().isEmpty() ? QSize(0, 0) : QLabel::minimumSizeHint();
}

}  // namespace drevik::components
