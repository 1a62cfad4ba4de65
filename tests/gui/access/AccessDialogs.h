#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace drevik::components {
class SelectDialog;
}

namespace drevik::test {

// The list dialog titled `title` once it is open over `window`; null when none opened in time.
components::SelectDialog* openDialog(QWidget& window, const QString& title);
// The texts of its entries, in order.
QStringList entryTexts(const components::SelectDialog& dialog);
// Picks the entry as a click does.
void chooseEntry(components::SelectDialog& dialog, int index);

}  // namespace drevik::test
