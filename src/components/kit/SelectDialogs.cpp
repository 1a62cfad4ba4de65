/*
 * Provides the list dialog for plain strings by passing them to the generic template with
 * selectDialogTextRow() as the renderer, which makes a new label for each entry. The two functions
 * take title and selectedIndex in opposite order, so the call swaps them.
 */
#include "components/kit/SelectDialogs.h"

#include <QLabel>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"

namespace drevik::components {

QWidget* selectDialogTextRow(const QString& text, bool selected) {
    auto* label = new QLabel(text);
    // With plain text an entry such as "<b>x</b>" appears literally, and the filter matches the
    // same characters.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(KitFonts::text(15, QFont::DemiBold));
    label->setContentsMargins(10, 10, 10, 10);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, selected ? colours::selectedBlue : colours::navy);
    label->setPalette(palette);
    return label;
}

SelectDialog* showSelectDialog(QWidget* view, std::function<void(int)> onChosen,
                               const QStringList& items, const QString& title, int selectedIndex,
                               const QString& filterLabel) {
    return showSelectDialogGeneric(view, std::move(onChosen), QList<QString>(items),
                                   &selectDialogTextRow, selectedIndex, title, filterLabel);
}

}  // namespace drevik::components
