/*
 * Lets a test work a SelectDialog by its title: wait for it to show, read its entries, choose one.
 * The texts and the choice both go by the order of rows(), so an index found in the texts picks
 * the matching row.
 */
#include "AccessDialogs.h"

#include <QLabel>

#include <chrono>

#include "components/kit/ChoiceRow.h"
#include "components/kit/DVModal.h"
#include "components/kit/SelectDialog.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;

components::SelectDialog* openDialog(QWidget& window, const QString& title) {
    components::SelectDialog* found = nullptr;
    waitUntil(
        [&] {
            for (auto* dialog : window.findChildren<components::SelectDialog*>()) {
                // A closing dialog can share its title with the one opened next, so it does not
                // count.
                if (dialog->isVisible() && dialog->overlay() && !dialog->overlay()->isClosing() &&
                    dialog->modal()->title() == title) {
                    found = dialog;
                    return true;
                }
            }
            return false;
        },
        5s);
    return found;
}

QStringList entryTexts(const components::SelectDialog& dialog) {
    QStringList texts;
    for (components::ChoiceRow* row : dialog.rows()) {
        auto* label = qobject_cast<QLabel*>(row->content());
        if (!label) {
            label = row->content()->findChild<QLabel*>();
        }
        // A row without a label still adds an empty text, which keeps the indexes in step.
        texts << (label ? label->text() : QString());
    }
    return texts;
}

void chooseEntry(components::SelectDialog& dialog, int index) {
    dialog.rows().at(index)->choose();
}

}  // namespace drevik::test
