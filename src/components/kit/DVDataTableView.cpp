#include "components/kit/DVDataTableView.h"

#include "components/kit/DVDataTable.h"

namespace drevik::components {

DVDataTableView::DVDataTableView(DVDataTable* table) : QTableView(table), table_(table) {
    // The arrows move between cells; Tab leaves the table (see DVDataTableKeyboard).
    setTabKeyNavigation(false);
}

}  // namespace drevik::components
