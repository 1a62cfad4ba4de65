// Controls inside the cells of a data table, as a screen reader and a keyboard user meet them:
// through the accessibility interfaces the platform's bridge reads, and through keys alone.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "KitGallery.h"
#include "KitTestSupport.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableCellBox.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/KitColours.h"
#include "support/AccessibleNames.h"

using namespace drevik::components;

namespace {

// Column indexes in the table below; column 0 holds the rule's name.
constexpr int kTick = 1;
constexpr int kConnect = 2;
constexpr int kEdit = 3;
// Not in alphabetical order, so a sort really moves rows: ascending gives Home, Lab, Office VPN.
// The first rule starts ticked and "Lab" has its Connect button disabled.
const QStringList kRules = {"Office VPN", "Home", "Lab"};

// Rules with a check box, a Connect button (unavailable for the lab) and an Edit link each,
// under a check box that selects them all; fields before and after it for Tab. Every press is
// written to `log`.
struct RulesWindow {
    // The order in which the widgets join the layout is also the order Tab visits them in. The
    // window owns them from then on.
    RulesWindow() {
        auto* column = new QVBoxLayout(&window);
        before = new QLineEdit;
        table = new DVDataTable;
        after = new QLineEdit;
        column->addWidget(before);
        column->addWidget(table);
        column->addWidget(after);
        window.resize(600, 400);
        fill();
        // The pattern is set after the contents here and before them in the long table's test; the
        // controls get their names either way.
        table->setRowNameColumn(0, "rule %1");
        drevik::test::showActive(&window);
    }

    // Gives the table the same contents whenever it is called, so a second call is a refill in
    // place and any difference afterwards comes from the refill itself.
    void fill() {
        QList<QList<DVTableCell>> rows;
        for (const QString& rule : kRules) {
            rows.append(cellsOf(rule));
        }
        // A widget cell holds a function that makes the control, not the control. The table may
        // call it later and more than once, so what it needs is captured by value, apart from the
        // window itself.
        auto selectAll = DVTableCell::widget([this] {
            auto* box = new DVCheckbox(
                false, [this](bool on) { log.append(QString("all %1").arg(on ? "on" : "off")); });
            // A header control belongs to no row, so no row name is added and its full name has to
            // be given here.
            box->setAccessibleName("Select all rules");
            return box;
        });
        table->setContents({"Rule", selectAll, "Connection", "Settings"}, rows);
    }

    QList<DVTableCell> cellsOf(const QString& rule) {
        return {
            rule, DVTableCell::widget([this, rule] {
                // Just the first rule starts ticked, so toggling that box logs "tick Office VPN
                // off", while the select-all, which starts clear, logs "all on".
                return new DVCheckbox(rule == kRules.first(), [this, rule](bool on) {
                    log.append(QString("tick %1 %2").arg(rule, on ? "on" : "off"));
                });
            }),
            DVTableCell::widget([this, rule] {
                return new DVButton({.label = "Connect",
                                     .type = DVButtonType::secondary,
                                     .onPressed = [this, rule] { log.append("connect " + rule); },
                                     .disabled = rule == "Lab",
                                     .height = 28});
            }),
            DVTableCell::widget([this, rule] {
                return new DVButton({.label = "Edit",
                                     .type = DVButtonType::link,
                                     .onPressed = [this, rule] { log.append("edit " + rule); },
                                     .height = 20});
            })};
    }

    QAccessibleInterface* grid() const {
        return QAccessible::queryAccessibleInterface(table->view());
    }
    // The cell at a place on screen; -1 is the row of column names.
    QAccessibleInterface* cell(int position, int column) const {
        // The column names are the grid's first children, so the column number is their child
        // index. The table interface counts rows without them, from 0.
        return position < 0 ? grid()->child(column)
                            : grid()->tableInterface()->cellAt(position, column);
    }
    QAccessibleInterface* control(int position, int column) const {
        QAccessibleInterface* holder = cell(position, column);
        // Null when the cell is missing or has no single child, which lets callers ask about plain
        // text cells too.
        return holder && holder->childCount() == 1 ? holder->child(0) : nullptr;
    }
    QWidget* controlWidget(int position, int column) const {
        // Goes from the accessible object back to the widget it stands for, so that a test can
        // click or focus exactly what a screen reader would find.
        QAccessibleInterface* found = control(position, column);
        return found ? qobject_cast<QWidget*>(found->object()) : nullptr;
    }
    // Focus in the rows themselves, on the cell at a place.
    bool rowsFocusedAt(int position, int column) const {
        const QModelIndex current = table->view()->currentIndex();
        // The view must have the focus itself. With a control inside the cell focused, this is
        // false even though the current index may be the same.
        return table->view()->hasFocus() && current.row() == position && current.column() == column;
    }

    QWidget window;
    QLineEdit* before;
    DVDataTable* table;
    QLineEdit* after;
    QStringList log;
};

// Expected accessibility of one control. Position -1 stands for the header, and an empty action
// means that pressing must not be offered.
struct ControlCase {
    const char* what;
    int position;
    int column;
    QAccessible::Role role;
    QString name;
    QString action;
    bool checked;
    bool disabled;
};

// The names show the rule of naming: a control with its own text gets the row's name after a
// comma, one without is called by the row's name alone, and the header's control keeps its own.
const ControlCase kControls[] = {
    {"select-all in the header", -1, kTick, QAccessible::CheckBox, "Select all rules",
     QAccessibleActionInterface::toggleAction(), false, false},
    {"tick box, named by its row", 0, kTick, QAccessible::CheckBox, "rule Office VPN",
     QAccessibleActionInterface::toggleAction(), true, false},
    {"Connect", 1, kConnect, QAccessible::Button, "Connect, rule Home",
     QAccessibleActionInterface::pressAction(), false, false},
    {"unavailable Connect", 2, kConnect, QAccessible::Button, "Connect, rule Lab", QString(), false,
     true},
    {"Edit link", 2, kEdit, QAccessible::Link, "Edit, rule Lab",
     QAccessibleActionInterface::pressAction(), false, false},
};

TEST(DVDataTableControls, EachControlIsTheChildOfItsCellWithRoleNameStateAndActions) {
    RulesWindow w;
    QAccessibleInterface* grid = w.grid();
    ASSERT_NE(grid->tableInterface(), nullptr);
    // The row of column names isn't counted, so three rules give three rows.
    EXPECT_EQ(grid->tableInterface()->rowCount(), kRules.size());
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface* cell = w.cell(c.position, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), c.position < 0 ? QAccessible::ColumnHeader : QAccessible::Cell);
        EXPECT_EQ(cell->parent(), grid);
        // Going from cell to index and back must give the very same interface, so the two
        // directions agree.
        EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
        ASSERT_EQ(cell->childCount(), 1);
        QAccessibleInterface* control = cell->child(0);
        EXPECT_EQ(control->parent(), cell) << "walking up from the control finds its cell";
        EXPECT_EQ(control->role(), c.role);
        EXPECT_EQ(control->text(QAccessible::Name), c.name);
        // State flags are one-bit fields, hence the conversion to bool before comparing.
        EXPECT_EQ(bool(control->state().checked), c.checked);
        EXPECT_EQ(bool(control->state().disabled), c.disabled);
        const QStringList actions = control->actionInterface()->actionNames();
        if (c.action.isEmpty()) {
            EXPECT_FALSE(actions.contains(QAccessibleActionInterface::pressAction()));
        } else {
            EXPECT_TRUE(actions.contains(c.action)) << actions.join(", ").toStdString();
        }
        // Found where it is on screen too.
        const QPoint middle = control->rect().center();
        EXPECT_EQ(grid->childAt(middle.x(), middle.y()), cell);
        EXPECT_EQ(cell->childAt(middle.x(), middle.y()), control);
    }
    // The column set as the row name serves as the row's header, so the cell at (1, 2) leads to
    // "Home" on its row and "Connection" on its column.
    if (QAccessibleTableCellInterface* connect = w.cell(1, kConnect)->tableCellInterface()) {
        EXPECT_EQ(connect->rowIndex(), 1);
        EXPECT_EQ(connect->columnIndex(), kConnect);
        ASSERT_EQ(connect->rowHeaderCells().size(), 1);
        EXPECT_EQ(connect->rowHeaderCells().first()->text(QAccessible::Name), "Home");
        ASSERT_EQ(connect->columnHeaderCells().size(), 1);
        EXPECT_EQ(connect->columnHeaderCells().first()->text(QAccessible::Name), "Connection");
    } else {
        ADD_FAILURE() << "a cell offers no table cell interface";
    }
}

TEST(DVDataTableControls, ControlsOfTheSameColumnAreToldApartByTheirRows) {
    RulesWindow w;
    // The controls made by a later fill are named as the first ones were.
    for (const bool refilled : {false, true}) {
        if (refilled) {
            w.fill();
        }
        for (const int column : {kTick, kConnect, kEdit}) {
            // A set drops duplicates, so holding as many names as there are rules shows that no
            // two rows share one.
            QSet<QString> names;
            for (int position = 0; position < kRules.size(); ++position) {
                const QString name = w.control(position, column)->text(QAccessible::Name);
                EXPECT_TRUE(name.endsWith("rule " + kRules.at(position))) << name.toStdString();
                names.insert(name);
            }
            EXPECT_EQ(names.size(), kRules.size())
                << "column " << column << " refilled " << refilled;
        }
    }
}

// An empty logged text means that the press must leave the log empty.
struct PressCase {
    const char* what;
    int position;
    int column;
    QString action;
    QString logged;
};

TEST(DVDataTableControls, PressingThroughTheActionInterfaceDoesWhatAClickDoes) {
    const PressCase cases[] = {
        {"select-all", -1, kTick, QAccessibleActionInterface::toggleAction(), "all on"},
        {"tick box", 0, kTick, QAccessibleActionInterface::toggleAction(), "tick Office VPN off"},
        {"Connect", 1, kConnect, QAccessibleActionInterface::pressAction(), "connect Home"},
        {"unavailable Connect", 2, kConnect, QAccessibleActionInterface::pressAction(), ""},
        {"Edit", 2, kEdit, QAccessibleActionInterface::pressAction(), "edit Lab"},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList expected = c.logged.isEmpty() ? QStringList() : QStringList{c.logged};
        // The press and the click get a window each, so both start from the same ticks and an
        // empty log, and neither can hide what the other did.
        RulesWindow pressed;
        QAccessibleInterface* control = pressed.control(c.position, c.column);
        ASSERT_NE(control, nullptr);
        // Read before the action, since the starting state differs: the first tick box begins
        // checked, the select-all doesn't.
        const bool wasChecked = control->state().checked;
        control->actionInterface()->doAction(c.action);
        EXPECT_EQ(pressed.log, expected);
        // Buttons aren't checkable, so for them the log alone tells what happened.
        if (control->state().checkable) {
            EXPECT_NE(bool(control->state().checked), wasChecked);
        }

        RulesWindow clicked;
        QWidget* widget = clicked.controlWidget(c.position, c.column);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        EXPECT_EQ(clicked.log, expected) << "a click does the same";
    }
}

TEST(DVDataTableControls, ColumnNamesTellTheSortAndSortWhenPressed) {
    RulesWindow w;
    QAccessibleInterface* rule = w.cell(-1, 0);
    QAccessibleInterface* connection = w.cell(-1, kConnect);
    EXPECT_EQ(rule->text(QAccessible::Name), "Rule");
    EXPECT_EQ(rule->text(QAccessible::Description), "") << "not sorted yet";
    ASSERT_TRUE(
        rule->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    rule->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The list gives the original row numbers in the order shown: position 0 holds row 1, which is
    // Home.
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{1, 2, 0}));  // Home, Lab, Office VPN
    EXPECT_EQ(rule->text(QAccessible::Description), "sorted ascending");
    rule->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(rule->text(QAccessible::Description), "sorted descending");

    // In the language of the interface, and on one column at a time.
    w.table->setSortDescriptions("aufsteigend sortiert", "absteigend sortiert");
    // Moving the sort to another column starts ascending again and clears the description of the
    // column sorted before.
    connection->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(connection->text(QAccessible::Description), "aufsteigend sortiert");
    EXPECT_EQ(rule->text(QAccessible::Description), "");

    // The keyboard reads the same on the header it sorts from.
    w.before->setFocus(Qt::TabFocusReason);
    // Tab lands on the first cell of the rows, so Up reaches the name of column 0. Space there
    // moves the sort back from Connection, and it starts ascending.
    QTest::keyClick(w.before, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_TRUE(w.table->header()->hasFocus());
    QTest::keyClick(w.table->header(), Qt::Key_Space);
    // While it has the keyboard, the header as a whole takes the name and description of the
    // column that is focused, and that column's own accessible cell reports the focus too.
    QAccessibleInterface* header = QAccessible::queryAccessibleInterface(w.table->header());
    EXPECT_EQ(header->text(QAccessible::Name), "Rule");
    EXPECT_EQ(header->text(QAccessible::Description), "aufsteigend sortiert");
    EXPECT_TRUE(w.cell(-1, 0)->state().focused);
}

// One key and where the keyboard is afterwards.
struct Step {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<bool(const RulesWindow&)> arrived;
};

bool focusedOn(const RulesWindow& w, int position, int column) {
    QWidget* control = w.controlWidget(position, column);
    // False when the place has no control at all, so a step fails cleanly there instead of using a
    // null pointer.
    return control && control->hasFocus();
}

TEST(DVDataTableControls, TabEntersAndLeavesOnceAndTheArrowsReachEveryControl) {
    RulesWindow w;
    // The steps form one walk, each starting where the one before ended. The disabled Connect of
    // the lab can't take the focus, so its cell holds it instead and the arrows still pass
    // through. After leaving, the table remembers the tick box at (0, 1), which is where Shift+Tab
    // comes back.
    const Step steps[] = {
        {"Tab into the first cell",
         Qt::Key_Tab,
         {},
         [](const RulesWindow& w) { return w.rowsFocusedAt(0, 0); }},
        {"Right to the tick box",
         Qt::Key_Right,
         {},
         [](const RulesWindow& w) { return focusedOn(w, 0, kTick); }},
        {"Right to Connect",
         Qt::Key_Right,
         {},
         [](const RulesWindow& w) { return focusedOn(w, 0, kConnect); }},
        {"Right to Edit",
         Qt::Key_Right,
         {},
         [](const RulesWindow& w) { return focusedOn(w, 0, kEdit); }},
        {"Right stops at the edge",
         Qt::Key_Right,
         {},
         [](const RulesWindow& w) { return focusedOn(w, 0, kEdit); }},
        {"Down to the next Edit",
         Qt::Key_Down,
         {},
         [](const RulesWindow& w) { return focusedOn(w, 1, kEdit); }},
        {"Left to its Connect",
         Qt::Key_Left,
         {},
         [](const RulesWindow& w) { return focusedOn(w, 1, kConnect); }},
        {"Down onto an unavailable Connect: its cell",
         Qt::Key_Down,
         {},
         [](const RulesWindow& w) { return w.rowsFocusedAt(2, kConnect); }},
        {"Up again",
         Qt::Key_Up,
         {},
         [](const RulesWindow& w) { return focusedOn(w, 1, kConnect); }},
        {"Up", Qt::Key_Up, {}, [](const RulesWindow& w) { return focusedOn(w, 0, kConnect); }},
        {"Up into the column names",
         Qt::Key_Up,
         {},
         [](const RulesWindow& w) {
             // On a plain column name the header widget has the focus and records which column is
             // meant; a header cell with a control passes the focus on to it.
             return w.table->header()->hasFocus() &&
                    w.table->header()->focusedSection() == kConnect;
         }},
        {"Left to the select-all",
         Qt::Key_Left,
         {},
         [](const RulesWindow& w) { return focusedOn(w, -1, kTick); }},
        {"Down to the first tick box",
         Qt::Key_Down,
         {},
         [](const RulesWindow& w) { return focusedOn(w, 0, kTick); }},
        {"Tab leaves the table",
         Qt::Key_Tab,
         {},
         [](const RulesWindow& w) { return w.after->hasFocus(); }},
        {"Shift+Tab returns where it left", Qt::Key_Backtab, Qt::ShiftModifier,
         [](const RulesWindow& w) { return focusedOn(w, 0, kTick); }},
        {"Shift+Tab leaves backwards", Qt::Key_Backtab, Qt::ShiftModifier,
         [](const RulesWindow& w) { return w.before->hasFocus(); }},
    };
    w.before->setFocus(Qt::TabFocusReason);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The focus moves between the view, the controls and the header, so the receiver is looked
        // up anew for each key, as a real keyboard would find it.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(step.key), step.modifiers);
        // A fatal check, because after one wrong move the later steps would start from the wrong
        // place and say nothing.
        ASSERT_TRUE(step.arrived(w)) << "focus is on " << QApplication::focusWidget();
    }
}

TEST(DVDataTableControls, AfterASortTabEntersTheRowsAtTheTop) {
    RulesWindow w;
    // Sorted ascending, the table shows Home first although it was filled in as the second row, so
    // the entry point has to follow the positions shown and not the original rows.
    w.table->clickHeader(0);
    w.before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.before, Qt::Key_Tab);
    EXPECT_TRUE(w.rowsFocusedAt(0, 0));
    EXPECT_EQ(w.table->view()->currentIndex().data().toString(), "Home");
}

TEST(DVDataTableControls, TheCellOfAControlTheKeyboardIsOnShowsTheRing) {
    RulesWindow w;
    DVDataTableCellBox* cell = w.table->cellBox(0, kEdit);
    ASSERT_NE(cell, nullptr);
    // The ring's antialiased line covers most of the pixel just inside the cell's left edge.
    const QPoint edge = cell->mapTo(&w.window, QPoint(1, cell->height() / 2));
    const auto ringShows = [&] {
        return drevik::test::closeTo(drevik::test::pixelAt(&w.window, edge), colours::focusRing,
                                     64);
    };
    EXPECT_FALSE(ringShows());

    // A click gives the link the keyboard without the ring; the keyboard brings the ring.
    QTest::mouseClick(w.controlWidget(0, kEdit), Qt::LeftButton);
    ASSERT_TRUE(focusedOn(w, 0, kEdit));
    EXPECT_FALSE(ringShows());
    // Down and Up end on the same link, but this time the keyboard brought the focus, and that is
    // the difference the ring depends on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_TRUE(focusedOn(w, 0, kEdit));
    EXPECT_TRUE(ringShows());
}

// The column doubles as the number of Right presses needed to reach it from column 0.
struct KeyCase {
    const char* what;
    int column;
    Qt::Key key;
    QString logged;
};

TEST(DVDataTableControls, SpaceAndEnterWorkTheControlTheKeyboardIsOn) {
    const KeyCase cases[] = {
        {"Space on a tick box", kTick, Qt::Key_Space, "tick Office VPN off"},
        {"Enter on a tick box", kTick, Qt::Key_Return, "tick Office VPN off"},
        {"Space on Connect", kConnect, Qt::Key_Space, "connect Office VPN"},
        {"Enter on Connect", kConnect, Qt::Key_Enter, "connect Office VPN"},
        {"Enter on Edit", kEdit, Qt::Key_Return, "edit Office VPN"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window for each case, so the first box is ticked again and the log holds nothing
        // but this key's effect.
        RulesWindow w;
        w.before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.before, Qt::Key_Tab);
        // Tab lands on column 0, so Edit in column 3 takes three presses. Both Return and the
        // keypad's Enter appear among the cases.
        for (int column = 0; column < c.column; ++column) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        }
        ASSERT_TRUE(focusedOn(w, 0, c.column));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(w.log, QStringList{c.logged});
    }
}

// The position counts rows as shown, so with sorted set, position 0 is Home and not Office VPN.
struct RefillCase {
    const char* what;
    int position;
    int column;
    bool sorted;
};

TEST(DVDataTableControls, ARefillInPlaceKeepsTheKeyboardWhereItWas) {
    const RefillCase cases[] = {
        {"on a control", 1, kConnect, false},
        {"on a control of a sorted table", 0, kEdit, true},
        {"on a cell", 2, 0, false},
        {"on the select-all", -1, kTick, false},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.what);
        RulesWindow w;
        if (c.sorted) {
            w.table->clickHeader(0);
        }
        QWidget* first = w.controlWidget(c.position, c.column);
        // This pointer clears itself when the control is deleted. After the refill, first dangles
        // and may be used just to tell which kind of case this is.
        QPointer<QWidget> old = first;
        if (first) {
            first->setFocus(Qt::TabFocusReason);
        } else {
            // A plain text cell has no control to focus, so the current index is set on the view
            // and the view takes the keyboard.
            w.table->view()->setCurrentIndex(w.table->view()->model()->index(c.position, c.column));
            w.table->view()->setFocus(Qt::TabFocusReason);
        }
        // Kept from before the refill: the sort has to survive it, or the position compared
        // afterwards would show another rule.
        const QList<int> order = w.table->sortedRowIndexes();

        w.fill();
        // Lets deletions that were put off to the event loop happen before the old pointer is
        // checked.
        drevik::test::drainEvents();
        EXPECT_EQ(w.table->sortedRowIndexes(), order);
        if (first) {
            EXPECT_FALSE(old) << "the control was made anew";
            EXPECT_TRUE(focusedOn(w, c.position, c.column));
        } else {
            EXPECT_TRUE(w.rowsFocusedAt(c.position, c.column));
        }
    }
}

TEST(DVDataTableControls, ReplacingOneRowMakesOnlyItsControlsAgainAndKeepsTheKeyboard) {
    RulesWindow w;
    QWidget* connect = w.controlWidget(1, kConnect);
    ASSERT_NE(connect, nullptr);
    connect->setFocus(Qt::TabFocusReason);
    const QPointer<QWidget> oldConnect = connect;
    // Controls of the rows above and below, watched to prove that replacing row 1 leaves them
    // alone and doesn't build them again.
    const QPointer<QWidget> otherConnect = w.controlWidget(0, kConnect);
    const QPointer<QWidget> otherEdit = w.controlWidget(2, kEdit);

    // The table isn't sorted, so row 1 is also at position 1 in the checks below.
    w.table->replaceRow(1, w.cellsOf("Home office"));
    drevik::test::drainEvents();
    EXPECT_FALSE(oldConnect) << "the row's control was made anew";
    EXPECT_EQ(w.controlWidget(0, kConnect), otherConnect.data());
    EXPECT_EQ(w.controlWidget(2, kEdit), otherEdit.data());
    EXPECT_EQ(w.table->cellText(1, 0), "Home office");
    EXPECT_TRUE(focusedOn(w, 1, kConnect));
    // The row's name is taken from the new text, so the new control must not still be called after
    // Home.
    EXPECT_EQ(w.control(1, kConnect)->text(QAccessible::Name), "Connect, rule Home office");
    // A row that is not there changes nothing.
    w.table->replaceRow(7, w.cellsOf("None"));
    EXPECT_EQ(w.table->rowCount(), 3);
}

TEST(DVDataTableControls, AnIndexPastTheChildrenAnswersNothing) {
    RulesWindow w;
    const int count = w.grid()->childCount();
    // One row of column names and three rules, times four columns: the valid indexes run from 0 to
    // 15.
    EXPECT_EQ(count, 4 * 4);
    EXPECT_NE(w.grid()->child(count - 1), nullptr);
    EXPECT_EQ(w.grid()->child(count), nullptr);
    EXPECT_EQ(w.grid()->child(-1), nullptr);
    // Three rules have rows 0 to 2, so row 3 is the first one past the end.
    EXPECT_EQ(w.grid()->tableInterface()->cellAt(3, 0), nullptr);
    // Column names and no rows: no child at all, the names included.
    w.table->setContents({"Rule", "Connection"}, {});
    EXPECT_EQ(w.grid()->childCount(), 0);
    EXPECT_EQ(w.grid()->child(0), nullptr);
    EXPECT_EQ(w.grid()->child(1), nullptr);
}

TEST(AccessibleNames, TheGalleryTableNamesEveryControl) {
    std::unique_ptr<QWidget> window(drevik::test::KitGallery::window({600, 720}));
    window->layout()->addWidget(drevik::test::KitGallery::tablePage());
    window->show();
    auto* table = window->findChild<DVDataTable*>();
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(table->view());
    // An empty grid would have no unnamed controls either, so the check below means something just
    // when there are children.
    ASSERT_GT(grid->childCount(), 0);
    // Asked from the grid and then from the window, so the table's controls must be named whether
    // the search starts at the table or above it.
    EXPECT_EQ(drevik::test::unnamedControls(grid), QStringList());
    EXPECT_EQ(drevik::test::unnamedControls(QAccessible::queryAccessibleInterface(window.get())),
              QStringList());
}

// Shows that the name check can fail. Of three controls, Connect is named by its label, while the
// bare check box and the button with an icon and an empty label have no name to offer.
TEST(AccessibleNames, TheCheckFindsAControlWithoutAName) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->addWidget(new DVButton({.label = "Connect"}));
    column->addWidget(new DVCheckbox(false));
    column->addWidget(new DVButton({.label = "", .customIcon = DVIcon(MaterialIcon::language)}));
    page.show();
    const QStringList unnamed =
        drevik::test::unnamedControls(QAccessible::queryAccessibleInterface(&page));
    // Fatal, because the two lines below read entries 0 and 1. The entries begin with the
    // control's role and come in the order of the layout.
    ASSERT_EQ(unnamed.size(), 2) << unnamed.join("; ").toStdString();
    EXPECT_TRUE(unnamed.at(0).startsWith("CheckBox")) << unnamed.at(0).toStdString();
    EXPECT_TRUE(unnamed.at(1).startsWith("Button")) << unnamed.at(1).toStdString();
}

}  // namespace

// A long table whose controls say what they read as: only the rows on screen get controls; the
// others are there for sorting and screen readers by their texts, and get theirs as they come
// into view, by scrolling or by the keyboard.
TEST(DVDataTableControls, ALongTableMakesControlsForTheRowsInViewOnly) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* table = new DVDataTable;
    column->addWidget(table);
    window.resize(500, 300);
    // Raised whenever the table asks for a control, so it measures how many were made in all,
    // those since deleted included.
    int made = 0;
    const auto rowOf = [&made](const QString& rule) {
        return QList<DVTableCell>{
            rule,
            DVTableCell::widget(
                [&made] {
                    ++made;
                    return new DVButton({.label = "Connect", .onPressed = [] {}, .height = 28});
                },
                QString())};
    };
    QList<QList<DVTableCell>> rows;
    for (int i = 0; i < 200; ++i) {
        rows.append(rowOf(QString("Rule %1").arg(i)));
    }
    table->setRowNameColumn(0, "rule %1");
    table->setContents({"Rule", "Connection"}, rows);
    ASSERT_TRUE(drevik::test::showActive(&window));
    drevik::test::drainEvents();

    EXPECT_NE(table->cellWidget(0, 1), nullptr);
    EXPECT_EQ(table->cellWidget(199, 1), nullptr);
    // In a window 300 high, about ten buttons of height 28 fit at most, so 20 leaves room for a
    // few rows beyond the edge but not for all 200.
    EXPECT_LT(made, 20) << "controls were made for rows out of view";
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(table->view());
    // The row has no control yet, but its cell exists for a screen reader and gives its text, and
    // so does the cell where the button will be.
    QAccessibleInterface* farCell = grid->tableInterface()->cellAt(150, 0);
    ASSERT_NE(farCell, nullptr);
    EXPECT_EQ(farCell->text(QAccessible::Name), "Rule 150");
    EXPECT_NE(grid->tableInterface()->cellAt(150, 1), nullptr);

    // A row out of view changes its text only.
    const int before = made;
    table->replaceRow(150, rowOf("Renamed"));
    // Rows are replaced by their original number but read by their position on screen, so the
    // number is translated first. Unsorted, both are 150 here.
    EXPECT_EQ(table->cellText(table->positionOfRow(150), 0), "Renamed");
    EXPECT_EQ(table->cellWidget(150, 1), nullptr);
    EXPECT_EQ(made, before);

    // The keyboard walks down past the rows on screen, into controls made as it arrives.
    table->cellWidget(0, 1)->setFocus(Qt::TabFocusReason);
    // From row 0, thirty presses end on row 30. The receiver is looked up each time because the
    // focus moves to another button with every press.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    ASSERT_NE(table->cellWidget(30, 1), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), table->cellWidget(30, 1));
    // The pattern "rule %1" is filled with the row's own text "Rule 30", which is why the word
    // appears twice.
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Connect, rule Rule 30");

    // Scrolled to the end, the last rows have their controls before they are drawn.
    table->view()->verticalScrollBar()->setValue(table->view()->verticalScrollBar()->maximum());
    // Checked without draining events first, so the controls have to be made while the scroll
    // bar's value changes.
    EXPECT_NE(table->cellWidget(199, 1), nullptr);
    EXPECT_EQ(table->cellWidget(150, 1), nullptr);
    // The first screen, the rows walked through and the last screen together stay below 60, far
    // from one control for each of the 200 rows.
    EXPECT_LT(made, 60);

    // Refilled in place, the rows in view and the keyboard's row get new controls; rows made
    // earlier and scrolled away are let go until they come back.
    ASSERT_NE(table->cellWidget(3, 1), nullptr);
    table->setContents({"Rule", "Connection"}, rows);
    drevik::test::drainEvents();
    EXPECT_EQ(table->cellWidget(3, 1), nullptr);
    // The refill keeps the scroll position, so the last row is still in view. Row 30 isn't, and it
    // gets a control because the keyboard is there; without one the focus would have nowhere to
    // stay.
    EXPECT_NE(table->cellWidget(199, 1), nullptr);
    ASSERT_NE(table->cellWidget(30, 1), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), table->cellWidget(30, 1));
}
