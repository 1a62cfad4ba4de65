/*
 * Drives the selection dialog with real key presses and clicks, then checks the index that was
 * reported, where the focus stands and whether the overlay is gone. DialogWindow supplies the
 * window, the focused field the dialog is opened from and the list that collects the reported
 * indexes. Closing a dialog deletes it through the event queue, so drainEvents() has to run before
 * a test asks whether the overlay still exists. The focus checks need a window that can become
 * active.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "KitTestSupport.h"
#include "components/kit/ChoiceRow.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVModal.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "components/kit/SelectDialogs.h"

using namespace drevik::components;
using drevik::test::drainEvents;

namespace {

const QColor kNavy(0x14, 0x22, 0x55);
const QColor kBlue(0x21, 0x96, 0xF3);

// A window with a button-like field under the dialog, to see where the focus goes.
struct DialogWindow {
    DialogWindow() {
        auto* column = new QVBoxLayout(&window);
        field = new QLineEdit;
        column->addWidget(field);
        window.resize(600, 720);
        drevik::test::showActive(&window);
        // Set after the window is active, so that the field holds the focus when a dialog opens
        // and a test can see it come back.
        field->setFocus();
    }

    // Empties chosen first, so the list holds only what was reported since the latest opening. A
    // selected value of -1 means no entry is selected. The callback keeps a pointer to this
    // object, which must therefore outlive the dialog.
    SelectDialog* open(const QStringList& items, int selected = -1) {
        chosen.clear();
        return showSelectDialog(
            field, [this](int index) { chosen.push_back(index); }, items, "Country", selected,
            "Filter");
    }

    QWidget window;
    QLineEdit* field;
    std::vector<int> chosen;
};

// The number in each text equals the entry's index, from 0 to count - 1, so a match can be read
// directly as an index.
QStringList numbered(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i) {
        items.append(QString("Entry %1").arg(i));
    }
    return items;
}

// Works only for rows whose content is a QLabel; for another widget the cast gives null.
QColor textColour(ChoiceRow* row) {
    return qobject_cast<QLabel*>(row->content())->palette().color(QPalette::WindowText);
}

TEST(SelectDialog, TheSelectedEntryIsBlueAndTheOthersNavy) {
    DialogWindow w;
    SelectDialog* none = w.open({"Europe", "Asia", "Africa"});
    for (ChoiceRow* row : none->rows()) {
        EXPECT_EQ(textColour(row), kNavy);
    }
    // Closes the first dialog before the second opens on the same window.
    none->overlay()->dismiss();

    SelectDialog* third = w.open({"Europe", "Asia", "Africa"}, 2);
    EXPECT_EQ(textColour(third->rows().at(0)), kNavy);
    EXPECT_EQ(textColour(third->rows().at(2)), kBlue);
    EXPECT_EQ(third->rows().at(2)->content()->font().weight(), QFont::DemiBold);
    EXPECT_EQ(third->modal()->title(), "Country");
}

TEST(SelectDialog, AClickReportsTheIndexOnceAndCloses) {
    DialogWindow w;
    SelectDialog* dialog = w.open({"Europe", "Asia", "Africa"});
    // A QPointer turns null when its object is deleted, so the test can ask about the overlay
    // afterwards without touching freed memory.
    QPointer<ModalOverlay> overlay = dialog->overlay();
    ChoiceRow* third = dialog->rows().at(2);
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    // Has to come before drainEvents(): until then the row still exists and can be pressed again,
    // and the callback must not run a second time.
    third->choose();  // a second press before the dialog is gone
    EXPECT_EQ(w.chosen, std::vector<int>{2});
    drainEvents();
    EXPECT_TRUE(overlay.isNull());
    EXPECT_TRUE(w.field->hasFocus()) << "the focus goes back where it was";
}

TEST(SelectDialog, EscapeOrAClickOutsideCloseItWithoutAChoice) {
    DialogWindow w;
    QPointer<ModalOverlay> overlay = w.open({"Europe", "Asia"})->overlay();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    drainEvents();
    EXPECT_TRUE(overlay.isNull());

    overlay = w.open({"Europe", "Asia"})->overlay();
    // The point is in the overlay's own coordinates, close to its top left corner and so outside
    // the dialog box.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    drainEvents();
    EXPECT_TRUE(overlay.isNull());
    EXPECT_TRUE(w.chosen.empty());
}

TEST(SelectDialog, TheKeyboardMovesThroughTheEntriesAndChoosesWithEnter) {
    DialogWindow w;
    SelectDialog* dialog = w.open({"Europe", "Asia", "Africa", "Oceania"}, 1);
    ASSERT_TRUE(dialog->rows().at(1)->hasFocus()) << "the dialog opens on the selected entry";
    // From index 1 the focus goes to 2, 3 and back to 2, which is the index Enter must report.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_TRUE(dialog->rows().at(2)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.chosen, std::vector<int>{2});
}

TEST(SelectDialog, TabStaysInsideTheOpenDialog) {
    DialogWindow w;
    SelectDialog* dialog = w.open({"Europe", "Asia"});
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Asserted on each round, since the next Tab is sent to whatever has the focus and would
        // otherwise go to a widget outside the dialog.
        ASSERT_TRUE(dialog->overlay()->isAncestorOf(QApplication::focusWidget()))
            << "Tab " << i << " left the dialog";
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(dialog->overlay()->isAncestorOf(QApplication::focusWidget()));
}

TEST(SelectDialog, LongListsGetAFilterThatKeepsFullListIndexes) {
    DialogWindow w;
    EXPECT_EQ(w.open(numbered(10))->filterField(), nullptr) << "ten entries need no filter";
    drainEvents();

    QStringList countries = {"Austria", "Belgium", "Côte d'Ivoire", "Denmark", "España", "Finland",
                             "FRANCE",  "Germany", "Iceland",       "Japan",   "Panamá", "Poland"};
    SelectDialog* dialog = w.open(countries);
    DVInput* filter = dialog->filterField();
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->lineEdit()->hasFocus()) << "a long list opens on its filter";

    // Neither case nor accents count: "AN" finds "FRANCE" and also "España". Only the first four
    // countries, indexes 0 to 3, do not contain it.
    QTest::keyClicks(filter->lineEdit(), "AN");
    EXPECT_EQ(dialog->visibleIndexes(), (QList<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    // keyClicks adds to the text that is there, so the field is emptied before each new word.
    filter->setText("");
    QTest::keyClicks(filter->lineEdit(), "cote");
    EXPECT_EQ(dialog->visibleIndexes(), (QList<int>{2})) << "accents do not matter";
    filter->setText("");
    QTest::keyClicks(filter->lineEdit(), "PANAMA");
    EXPECT_EQ(dialog->visibleIndexes(), (QList<int>{10}));

    // Down walks from the filter into what is left; a click there reports its full-list index.
    filter->setText("");
    QTest::keyClicks(filter->lineEdit(), "land");
    // Finland, Iceland and Poland are left. rows() still holds the full list, so at(5), at(8) and
    // at(11) address them by their original indexes, and Down skips the hidden rows between them.
    ASSERT_EQ(dialog->visibleIndexes(), (QList<int>{5, 8, 11}));
    QTest::keyClick(filter->lineEdit(), Qt::Key_Down);
    ASSERT_TRUE(dialog->rows().at(5)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(dialog->rows().at(8)->hasFocus());
    ChoiceRow* poland = dialog->rows().at(11);
    QTest::mouseClick(poland, Qt::LeftButton, {}, poland->rect().center());
    EXPECT_EQ(w.chosen, std::vector<int>{11});
}

TEST(SelectDialog, EnterInTheFilterPicksTheFirstMatchAndNothingWhenNoneIsLeft) {
    DialogWindow w;
    SelectDialog* dialog = w.open(numbered(30));
    QTest::keyClicks(dialog->filterField()->lineEdit(), "no such entry");
    // Enter without a match reports nothing and leaves the dialog open, which the lines below rely
    // on.
    QTest::keyClick(dialog->filterField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(w.chosen.empty());
    dialog->filterField()->setText("");
    // Of "Entry 0" to "Entry 29", the first to contain a 2 is "Entry 2"; "Entry 12" and the
    // twenties come later.
    QTest::keyClicks(dialog->filterField()->lineEdit(), "2");
    QTest::keyClick(dialog->filterField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.chosen, std::vector<int>{2});
}

TEST(SelectDialog, ALongListScrollsInsideTheBodyUnderTheTitle) {
    DialogWindow w;
    SelectDialog* dialog = w.open(numbered(40));
    // Lets the pending layout run; sizes and scroll ranges read before that would not be final.
    QApplication::processEvents();
    EXPECT_EQ(dialog->size(), QSize(SelectDialog::kBodyWidth + 2 * SelectDialog::kSideMargin,
                                    SelectDialog::kBodyHeight));
    QScrollBar* bar = dialog->scrollArea()->verticalScrollBar();
    // Without a scroll range, the move to the end below would do nothing and the title check would
    // pass without testing anything.
    ASSERT_GT(bar->maximum(), 0);
    const QRect title = dialog->modal()->titleLabel()->geometry();
    bar->setValue(bar->maximum());
    EXPECT_EQ(dialog->modal()->titleLabel()->geometry(), title);
    EXPECT_EQ(dialog->modal()->scrollArea()->verticalScrollBar()->maximum(), 0)
        << "the dialog itself fits the window";
}

TEST(SelectDialog, AChoiceMadeAfterTheOpeningViewIsGoneStillReports) {
    DialogWindow w;
    auto* view = new QLabel("page", &w.window);
    view->show();
    std::optional<int> chosen;
    SelectDialog* dialog = showSelectDialog(
        view, [&](int index) { chosen = index; }, {"a", "b"}, "Title");
    // Deleting a widget deletes its children too, so this passes only if the dialog belongs to the
    // window and not to the view it was opened from.
    delete view;
    ChoiceRow* second = dialog->rows().at(1);
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    // An empty optional does not equal 1, so this also proves that the callback ran.
    EXPECT_EQ(chosen, 1);
}

// With no widget to open from, the result is null, so a caller that may pass null has to check it
// before using the dialog.
TEST(SelectDialog, WithoutAWindowNothingOpens) {
    bool called = false;
    EXPECT_EQ(showSelectDialog(
                  nullptr, [&](int) { called = true; }, {"a"}, "Title"),
              nullptr);
    EXPECT_FALSE(called);
}

TEST(SelectDialog, TheGenericFormDrawsEachEntryWithTheCallersRenderer) {
    DialogWindow w;
    struct Node {
        QString name;
        int load;
    };
    std::optional<int> chosen;
    SelectDialog* dialog = showSelectDialogGeneric(
        w.field, [&](int index) { chosen = index; }, QList<Node>{{"alpha", 10}, {"beta", 80}},
        [](const Node& node, bool selected) -> QWidget* {
            auto* label = new QLabel(QString("%1 (%2 %)").arg(node.name).arg(node.load));
            // Stores the flag on the widget itself, so the test can read back what the dialog
            // passed to the renderer for each row.
            label->setProperty("selected", selected);
            return label;
        },
        1, "Node");
    ASSERT_EQ(dialog->rows().size(), 2);
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->rows().at(0)->content())->text(), "alpha (10 %)");
    EXPECT_TRUE(dialog->rows().at(1)->content()->property("selected").toBool());
    EXPECT_FALSE(dialog->rows().at(0)->content()->property("selected").toBool());
    // Space chooses the focused row, and the dialog opened with the focus on the selected index 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(chosen, 1);
}

}  // namespace
