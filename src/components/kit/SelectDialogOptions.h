#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace drevik::components {

// What a list dialog shows and whom it tells of the choice.
struct SelectDialogOptions {
    QString title{};
    int count = 0;
    // Draws entry `index`; `selected` is true for the entry at selectedIndex.
    std::function<QWidget*(int index, bool selected)> makeRow{};
    int selectedIndex = -1;
    // Called with the index of the chosen entry in the full list, before the dialog closes.
    std::function<void(int index)> onChosen{};
    // The text the filter field matches; by default the text the entry's view shows.
    std::function<QString(int index)> filterText{};
    // The name of the filter field (shown on lists of more than kFilterThreshold entries).
    QString filterLabel{};
};

}  // namespace drevik::components
