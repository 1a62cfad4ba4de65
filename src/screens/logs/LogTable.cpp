/*
 * Sets up a read-only table with single row selection whose cells are painted by LogCellDelegate.
 * Mouse and keyboard both end in the one callback set through setOnButton(), which receives a row
 * number; with no callback set, clicks and keys keep their usual table behaviour.
 */
#include "screens/logs/LogTable.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "components/kit/KitStyleSheets.h"
#include "screens/logs/LogCellDelegate.h"

namespace drevik::screens::logs {

LogTableView::LogTableView(int rowHeight, QWidget* parent) : QTableView(parent) {
    setItemDelegate(new LogCellDelegate(this));
    verticalHeader()->hide();
    // Fixed sections keep each row at `rowHeight`, whatever its contents would ask for.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(60);
    horizontalHeader()->setStyleSheet(components::styles::logTableHeader());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(components::styles::logTable());
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Only a cell whose model answers the button role reacts; a click elsewhere just selects
        // the row.
        if (index.data(roles::button).isValid() && onButton_) {
            onButton_(index.row());
        }
    });
}

void LogTableView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space) &&
        current.isValid() && onButton_) {
        // Enter opens the row's details wherever the cursor is in the row.
        onButton_(current.row());
        // Accepted and not passed on, so neither the base class nor a parent widget acts on the
        // same key press.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace drevik::screens::logs
