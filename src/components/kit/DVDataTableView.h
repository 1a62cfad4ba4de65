#pragma once

#include <QTableView>

namespace drevik::components {

class DVDataTable;

// The rows of a DVDataTable. A class of its own so that screen readers get the table's own
// accessible interface, which, unlike the toolkit's, shows the controls inside the cells.
class DVDataTableView : public QTableView {
    Q_OBJECT

public:
    explicit DVDataTableView(DVDataTable* table);

    DVDataTable* table() const { return table_; }

private:
    DVDataTable* table_;
};

}  // namespace drevik::components
