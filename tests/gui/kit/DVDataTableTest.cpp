/*
 * Drives a DVDataTable in a shown window and checks its sorting, focus moves, column widths, cell
 * controls and header tool tips. A test fills the table with setContents, acts on the header by
 * click or key, and reads the result from sortedRowIndexes, the view's model or the header's
 * section sizes. Two row numberings meet here: sortedRowIndexes lists content rows in the order
 * they are displayed, and the view's model is asked by displayed row. One further test covers
 * widgetText, which reads the text a control shows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

#include "KitTestSupport.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVIconWidget.h"
#include "components/kit/WidgetText.h"

using namespace drevik::components;

namespace {

// A table in a window, with a field before it so Tab can walk into it.
struct TableWindow {
    // The layout gives both widgets to the window as children, so the raw pointers stay valid as
    // long as the TableWindow does and nothing is deleted by hand. The field is added first, which
    // puts it ahead of the table in the Tab order.
    TableWindow() {
        auto* column = new QVBoxLayout(&window);
        before = new QLineEdit;
        table = new DVDataTable;
        column->addWidget(before);
        column->addWidget(table);
        window.resize(500, 400);
        drevik::test::showActive(&window);
    }

    // Clicks the middle of the section, well away from its borders, where a header may take a
    // press as the start of a resize. The position is in viewport coordinates, so the click has to
    // go to the viewport and not to the header itself.
    void clickHeader(int column) {
        DVDataTableHeader* header = table->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    QWidget window;
    QLineEdit* before;
    DVDataTable* table;
};

// Turns each string into a plain text cell, one inner list per row. An empty list gives a table
// without rows.
QList<QList<DVTableCell>> textRows(const QList<QStringList>& rows) {
    QList<QList<DVTableCell>> cells;
    for (const QStringList& row : rows) {
        QList<DVTableCell> line;
        for (const QString& text : row) {
            line.append(DVTableCell(text));
        }
        cells.append(line);
    }
    return cells;
}

TEST(DVDataTable, AHeaderClickSortsTrimmedLowerCaseTextAndASecondClickReverses) {
    TableWindow w;
    // The expected lists name content rows in display order: {1, 0, 2} means that " A", given
    // second, is displayed first.
    w.table->setContents({"Name", "Rank"}, textRows({{"b", "2"}, {" A", "3"}, {"c", "1"}}));
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{0, 1, 2})) << "natural order at first";
    EXPECT_FALSE(w.table->sortColumn());

    w.clickHeader(0);
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{1, 0, 2}));  // A, b, c
    EXPECT_EQ(w.table->sortColumn(), 0);
    EXPECT_TRUE(w.table->isAscending());
    // Trimming and lower case serve the comparison; the displayed cell keeps its leading space and
    // its capital.
    EXPECT_EQ(w.table->view()->model()->index(0, 0).data().toString(), " A");

    w.clickHeader(0);
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{2, 0, 1}));  // c, b, A
    EXPECT_FALSE(w.table->isAscending());

    // Ranks 2, 3, 1 put the rows in the order 2, 0, 1, the same list that the descending names
    // gave. The sort column and the direction are therefore what prove that this click took
    // effect.
    w.clickHeader(1);
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{2, 0, 1}));  // 1, 2, 3
    EXPECT_EQ(w.table->sortColumn(), 1);
    EXPECT_TRUE(w.table->isAscending()) << "a new column starts ascending";
}

TEST(DVDataTable, ControlsSortByTheTextTheyShowAndIconsAndButtonsAsEmpty) {
    TableWindow w;
    // The cell holds a function that builds the control, not the control itself. It captures the
    // text by value because it runs after this lambda's parameter is gone.
    auto labelCell = [](QString text) {
        return DVTableCell::widget([text] { return new QLabel(text); });
    };
    auto iconsAndButton = DVTableCell::widget([] {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->addWidget(new DVIconWidget(DVIcon(MaterialIcon::check)));
        layout->addWidget(new DVButton({.label = "Edit", .type = DVButtonType::link}));
        return row;
    });
    // The sort texts are "beta", an empty one and "alpha". Empty comes first, so the order is 1,
    // 2, 0; had the button's "Edit" counted, that row would have come last.
    w.table->setContents({"Cell"}, {{labelCell("beta")}, {iconsAndButton}, {DVTableCell("alpha")}});
    w.clickHeader(0);
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{1, 2, 0}));
    // The controls are on screen in their cells.
    auto* label = qobject_cast<QLabel*>(w.table->cellWidget(0, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "beta");
    EXPECT_TRUE(label->isVisible());
}

TEST(DVDataTable, ARefillInPlaceSwapsControlsAndValues) {
    TableWindow w;
    auto label = [](QString text) {
        return DVTableCell::widget([text] { return new QLabel(text); });
    };
    w.table->setContents({"Cell"}, {{label("first")}, {DVTableCell("plain")}});
    ASSERT_NE(w.table->cellWidget(0, 0), nullptr);
    // Each cell changes kind, one from control to text and the other from text to control. The old
    // label must be gone from the first cell, or it would cover the new text.
    w.table->setContents({"Cell"}, {{DVTableCell("now plain")}, {label("now a control")}});
    EXPECT_EQ(w.table->cellWidget(0, 0), nullptr);
    EXPECT_EQ(w.table->view()->model()->index(0, 0).data().toString(), "now plain");
    auto* control = qobject_cast<QLabel*>(w.table->cellWidget(1, 0));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->text(), "now a control");
}

TEST(DVDataTable, AHeaderGivenAsAControlIsShownAndItsColumnStillSorts) {
    TableWindow w;
    // A QPointer turns null when its label is destroyed, so the assertion below shows both that
    // the table called the function and that the label is still alive.
    QPointer<QLabel> status;
    w.table->setContents({DVTableCell("Name"), DVTableCell::widget([&status] {
                              status = new QLabel("Status");
                              return status.data();
                          })},
                         textRows({{"a", "on"}, {"b", "off"}}));
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isVisible());
    // In the second column's cell of the header row.
    QWidget* names = w.table->header()->viewport();
    ASSERT_TRUE(names->isAncestorOf(status));
    // The label's origin is mapped into the header viewport, the same coordinates that
    // sectionViewportPosition uses, so the two can be compared directly.
    EXPECT_GE(status->mapTo(names, QPoint()).x(), w.table->header()->sectionViewportPosition(1));
    w.clickHeader(1);
    EXPECT_EQ(w.table->sortColumn(), 1);
    // "off" sorts before "on", so the second row comes first. The cells below the control supply
    // the sort texts.
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{1, 0}));
}

TEST(DVDataTable, WithoutHeadersOrRowsItShowsNothing) {
    TableWindow w;
    w.table->setContents({"Name"}, {});
    EXPECT_FALSE(w.table->isShowingRows());
    EXPECT_FALSE(w.table->view()->isVisible());
    // A hidden table asks for no room, so a layout leaves no gap for it.
    EXPECT_EQ(w.table->sizeHint(), QSize(0, 0));
    // A row without headers is as good as nothing. The next call supplies both, and the view has
    // to come back.
    w.table->setContents({}, textRows({{"a"}}));
    EXPECT_FALSE(w.table->isShowingRows());
    w.table->setContents({"Name"}, textRows({{"a"}}));
    EXPECT_TRUE(w.table->view()->isVisible());
}

TEST(DVDataTable, TheOrderStaysWhileTheRowCountStaysAndIsRedoneWhenItChanges) {
    TableWindow w;
    w.table->setContents({"Name"}, textRows({{"b"}, {"a"}, {"c"}}));
    w.clickHeader(0);
    ASSERT_EQ(w.table->sortedRowIndexes(), (QList<int>{1, 0, 2}));

    // Same number of rows: the rows keep their places although their texts would sort otherwise.
    w.table->setContents({"Name"}, textRows({{"z"}, {"y"}, {"x"}}));
    // The kept order 1, 0, 2 displays y, z, x. A fresh sort would have given x, y, z, which is 2,
    // 1, 0.
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{1, 0, 2}));
    EXPECT_EQ(w.table->view()->model()->index(0, 0).data().toString(), "y");

    // One more row: natural order, sorted again by the same column and direction.
    w.table->setContents({"Name"}, textRows({{"z"}, {"y"}, {"x"}, {"w"}}));
    // The column and direction chosen by the earlier click survive setContents: w, x, y, z are
    // content rows 3, 2, 1, 0.
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{3, 2, 1, 0}));
}

TEST(DVDataTable, TheKeyboardReachesTheHeaderAndSortsFromIt) {
    TableWindow w;
    w.table->setContents({"Name", "Rank"}, textRows({{"b", "2"}, {"a", "3"}, {"c", "1"}}));
    // Tab reaches the rows; Up from the first row goes to the names above them.
    w.before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.before, Qt::Key_Tab);
    ASSERT_TRUE(w.table->view()->hasFocus());
    QTest::keyClick(w.table->view(), Qt::Key_Up);
    ASSERT_TRUE(w.table->header()->hasFocus());
    // Right moves from the first name to the second, and Space sorts by it: ranks 2, 3, 1 give 2,
    // 0, 1. Return then acts on the same column and so reverses it.
    QTest::keyClick(w.table->header(), Qt::Key_Right);
    QTest::keyClick(w.table->header(), Qt::Key_Space);
    EXPECT_EQ(w.table->sortColumn(), 1);
    EXPECT_EQ(w.table->sortedRowIndexes(), (QList<int>{2, 0, 1}));
    QTest::keyClick(w.table->header(), Qt::Key_Return);
    EXPECT_FALSE(w.table->isAscending());

    // Down goes back into the rows, where the arrows move through the cells.
    QTest::keyClick(w.table->header(), Qt::Key_Down);
    ASSERT_TRUE(w.table->view()->hasFocus());
    // The row is read and not assumed, so the check holds wherever the focus lands, provided there
    // is a row below it.
    const int row = w.table->view()->currentIndex().row();
    QTest::keyClick(w.table->view(), Qt::Key_Down);
    EXPECT_EQ(w.table->view()->currentIndex().row(), row + 1);
}

TEST(DVDataTable, ThousandsOfRowsSortAsAFew) {
    TableWindow w;
    QList<QList<DVTableCell>> rows;
    constexpr int kRows = 5000;
    for (int i = 0; i < kRows; ++i) {
        // The names run backwards, from "row 05000" at index 0 to "row 00001" at index 4999.
        // Padding to five digits makes text order agree with number order; without it "row 10"
        // would sort before "row 2".
        rows.append({DVTableCell(QString("row %1").arg(kRows - i, 5, 10, QChar('0'))), i});
    }
    w.table->setContents({"Name", "Index"}, rows);
    w.clickHeader(0);
    const QList<int> order = w.table->sortedRowIndexes();
    ASSERT_EQ(order.size(), kRows);
    EXPECT_EQ(order.first(), kRows - 1);
    EXPECT_EQ(order.last(), 0);
    EXPECT_LT(w.table->height(), 1000) << "the table scrolls instead of growing";
}

TEST(DVDataTable, FlexibleColumnsShareWhatFixedAndIntrinsicOnesLeave) {
    TableWindow w;
    w.table->setContents({"Wide", "Fixed", "Fit", "Narrow"},
                         textRows({{"a", "b", "a somewhat longer text", "d"}}));
    // Column 3 is given no width and takes one flexible share, against three for column 0.
    w.table->setColumnWidths({{0, DVColumnWidth::flex(3)},
                              {1, DVColumnWidth::fixed(60)},
                              {2, DVColumnWidth::intrinsic()}});
    DVDataTableHeader* header = w.table->header();
    const int total = header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2) +
                      header->sectionSize(3);
    EXPECT_EQ(total, w.table->view()->viewport()->width());
    EXPECT_EQ(header->sectionSize(1), 60);
    // The intrinsic column must be wider than its own title, since the cell text below it is
    // longer.
    EXPECT_GT(header->sectionSize(2), QFontMetrics(header->font()).horizontalAdvance("Fit"));
    // Widths are whole pixels, so the ratio can't be exact. If 323 pixels are left and the narrow
    // column gets 80, the wide one gets 243, which is 3 more than 240.
    EXPECT_NEAR(header->sectionSize(0), 3 * header->sectionSize(3), 3);
}

TEST(WidgetText, ReadsWhatAControlShows) {
    auto row = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(row.get());
    layout->addWidget(new QLabel("Node"));
    layout->addWidget(new DVButton({.label = "Pick"}));
    // The nested layout has no widget of its own, so its label is found by following the layout,
    // not by looking at a child control.
    auto* nested = new QVBoxLayout;
    auto* rich = new QLabel("<b>Zürich</b>");
    rich->setTextFormat(Qt::RichText);
    nested->addWidget(rich);
    layout->addLayout(nested);
    layout->addStretch();
    // Two spaces are expected, one on each side of the button's empty text. The stretch at the end
    // adds nothing.
    EXPECT_EQ(widgetText(row.get()), "Node  Zürich");
    // Markup in a label that did not ask for it is text, as the label shows it.
    QLabel outside("<b>Zürich</b>");
    EXPECT_EQ(widgetText(&outside), "<b>Zürich</b>");

    auto padding = std::make_unique<QWidget>();
    (new QVBoxLayout(padding.get()))->addWidget(new QLabel("inside"));
    EXPECT_EQ(widgetText(padding.get()), "inside");

    DVButton button({.label = "Edit"});
    EXPECT_EQ(widgetText(&button), "");
    QWidget bare;
    EXPECT_EQ(widgetText(&bare), "");
    QLabel empty;
    EXPECT_EQ(widgetText(&empty), "");
    // Null is a valid argument and reads as empty, like a control without text.
    EXPECT_EQ(widgetText(nullptr), "");
}

}  // namespace

TEST(DVDataTable, ACutTitleShowsWholeInItsToolTip) {
    TableWindow w;
    const QString longTitle = "Start on the application's boot";
    w.table->setContents({"Name", longTitle}, textRows({{"Office", "yes"}}));
    // 60 pixels are too few for the long title, while "Name" keeps enough room to show whole.
    w.table->setColumnWidths({{1, DVColumnWidth::fixed(60)}});
    DVDataTableHeader* header = w.table->header();
    const auto tipOver = [header](int column) {
        const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
        // Sending the help event straight to the viewport avoids waiting for the hover delay. The
        // event carries the same point twice, in viewport and in screen coordinates, because the
        // tip is placed on the screen.
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The whole title is tried first, while no tip is up; after the other column, a tip still
    // showing would be read as this one's.
    EXPECT_EQ(tipOver(0), QString()) << "a whole title needs no tool tip";
    EXPECT_EQ(tipOver(1), longTitle);
    // The tool tip belongs to the application and not to this table, so it is closed here and not
    // left for later tests.
    QToolTip::hideText();
}
