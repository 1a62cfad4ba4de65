#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

#include "components/kit/SelectDialog.h"

namespace drevik::components {

// The list dialog over the window of `view`, with each entry drawn by `renderer(item, selected)`
// (returning a new widget). `onChosen` receives the chosen entry's index; dismissing the dialog
// calls nothing. Lists of more than ten entries get a filter field named `filterLabel`.
template <typename T, typename Renderer>
SelectDialog* showSelectDialogGeneric(QWidget* view, std::function<void(int)> onChosen,
                                      QList<T> items, Renderer renderer, int selectedIndex,
                                      const QString& title, const QString& filterLabel = {}) {
    auto shared = std::make_shared<QList<T>>(std::move(items));
    SelectDialogOptions options;
    options.title = title;
    options.count = int(shared->size());
    options.selectedIndex = selectedIndex;
    options.onChosen = std::move(onChosen);
    options.filterLabel = filterLabel;
    options.makeRow = [shared, renderer = std::move(renderer)](int index,
                                                               bool selected) -> QWidget* {
        return renderer(shared->at(index), selected);
    };
    return SelectDialog::open(view, std::move(options));
}

// The entry of a text list: the text with 10 pixels around it, semi-bold, blue when selected and
// navy otherwise.
QWidget* selectDialogTextRow(const QString& text, bool selected);

// The list dialog for plain texts.
SelectDialog* showSelectDialog(QWidget* view, std::function<void(int)> onChosen,
                               const QStringList& items, const QString& title,
                               int selectedIndex = -1, const QString& filterLabel = {});

}  // namespace drevik::components
