// What a screen reader finds on the kit's controls: role, name and actions, through the same
// interfaces the platform's accessibility bridge (AT-SPI, UI Automation) reads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "KitGallery.h"
#include "KitTestSupport.h"
#include "ManualKitClock.h"
#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVMessageBar.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik::components;

namespace {

// One control to check. make may return a widget without a parent, a child of the page, or an
// inner part of a control that is not on screen yet. An empty name means that the name is not
// compared.
struct Expected {
    const char* what;
    std::function<QWidget*(QWidget* page)> make;
    QAccessible::Role role;
    QString name;
};

// Builds each control in turn on one visible page and asks Qt for the interface a screen reader
// would get. Settings is declared before the page, so it outlives the message bar that the page
// owns.
TEST(KitAccessibility, EveryControlHasItsRoleAndName) {
    drevik::i18n::LocaleSettings settings;
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    page.resize(600, 720);
    page.show();
    const Expected cases[] = {
        {"primary button", [](QWidget*) { return new DVButton({.label = "Connect"}); },
         QAccessible::Button, "Connect"},
        {"link",
         [](QWidget*) { return new DVButton({.label = "Sign up", .type = DVButtonType::link}); },
         QAccessible::Link, "Sign up"},
        {"icon-only button",
         [](QWidget*) {
             // There is no label to read out, so the expected name has to come from
             // accessibleName.
             return new DVButton({.label = "",
                                  .customIcon = DVIcon(MaterialIcon::language),
                                  .accessibleName = "Change language"});
         },
         QAccessible::Button, "Change language"},
        {"eye",
         [](QWidget*) { return new DVIconButton(DVIcon(MaterialIcon::visibility), "Password"); },
         QAccessible::Button, "Password"},
        {"checkbox",
         [](QWidget*) {
             // The box has no text of its own, so the name is set on it directly.
             auto* box = new DVCheckbox(true);
             box->setAccessibleName("Start on App's boot");
             return box;
         },
         QAccessible::CheckBox, "Start on App's boot"},
        {"text field", [](QWidget*) { return (new DVInput({.label = "Your email"}))->editor(); },
         QAccessible::EditableText, "Your email"},
        {"status dot",
         [](QWidget*) {
             // A dot tells its state by colour alone, so the name is what puts that state into
             // words.
             auto* dot = new DVStatusIndicator(10, DVStatusIndicatorState::active);
             dot->setAccessibleName("Connected");
             return dot;
         },
         QAccessible::Graphic, "Connected"},
        {"spinner", [](QWidget*) { return new DVLoadingIcon(); }, QAccessible::Animation, ""},
        {"choice row",
         [](QWidget*) { return new ChoiceRow(selectDialogTextRow("Deutsch", true), 1, true); },
         QAccessible::ListItem, "Deutsch"},
        {"message bar",
         [&settings](QWidget* window) {
             // The bar makes itself a child of the page it is given, so the loop below leaves it
             // out of the layout. It is given its message here because that text is the name
             // expected of it.
             auto* bar = new DVMessageBar(window, settings);
             bar->showMessage("Please firstly disconnect");
             return bar;
         },
         QAccessible::AlertMessage, "Please firstly disconnect"},
    };
    // The trace adds the control's label to a failure, as the checks are the same lines for every
    // case.
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* widget = c.make(&page);
        // Three cases: a control without a parent goes into the column. The text field's editor
        // already sits inside its input, so the outermost widget, which is not yet visible, is
        // added instead. A child of the page, such as the message bar, stays where it put itself.
        if (!widget->parentWidget()) {
            column->addWidget(widget);
        } else if (widget->parentWidget() != &page && !widget->window()->isVisible()) {
            column->addWidget(widget->window());
        }
        // Qt keeps ownership of the interface, so it is not deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
        // The spinner is the case with an empty name, and its role is all that is checked.
        if (!QString(c.name).isEmpty()) {
            EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
        }
    }
}

// Works the controls through their accessibility actions, with no mouse or key events, and checks
// that the callbacks a user's press would reach are called.
TEST(KitAccessibility, ScreenReadersPressButtonsToggleCheckboxesAndChooseRows) {
    int presses = 0;
    DVButton button({.label = "Login", .onPressed = [&] { ++presses; }});
    QAccessibleInterface* pressable = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(pressable->actionInterface(), nullptr);
    pressable->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);

    bool reported = false;
    // Starts unchecked with reported at false, so one toggle has to turn both to true. The
    // captured variable would otherwise look the same as an untouched one.
    DVCheckbox box(false, [&](bool value) { reported = value; });
    QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(&box);
    EXPECT_TRUE(toggle->state().checkable);
    EXPECT_FALSE(toggle->state().checked);
    toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(reported);
    EXPECT_TRUE(toggle->state().checked);

    QWidget window;
    window.resize(600, 720);
    window.show();
    // -1 is no row's index, so a choice that was never reported cannot pass for row 0.
    int chosen = -1;
    // The last argument marks row 0 as the current choice, which is why row 0 reads as selected
    // and row 1 does not. Pressing row 1 must then report index 1.
    SelectDialog* dialog = showSelectDialog(
        &window, [&](int index) { chosen = index; }, {"en", "de"}, "Language", 0);
    QAccessibleInterface* overlay = QAccessible::queryAccessibleInterface(dialog->overlay());
    EXPECT_EQ(overlay->role(), QAccessible::Dialog);
    EXPECT_EQ(overlay->text(QAccessible::Name), "Language");
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(dialog->rows().at(1));
    EXPECT_FALSE(row->state().selected);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(dialog->rows().at(0))->state().selected);
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen, 1);
}

TEST(KitAccessibility, TheTableNamesItsColumnsAndItsHeaderSortsOnPress) {
    DVDataTable table;
    // The rows are given in descending order in both columns, so an ascending sort on either one
    // has to swap them.
    table.setContents({"Name", "Rank"}, {{"b", "2"}, {"a", "1"}});
    table.resize(400, 300);
    table.show();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(table.view());
    ASSERT_EQ(grid->role(), QAccessible::Table);
    // The screen names the table, and that is what the focused grid is called.
    table.setAccessibleName("Players");
    EXPECT_EQ(grid->text(QAccessible::Name), "Players");
    QStringList columns;
    // The grid's children include its cells as well as its headers, so the role picks out the
    // headers. Their order in the list must match the order of the columns.
    for (int i = 0; i < grid->childCount(); ++i) {
        if (grid->child(i)->role() == QAccessible::ColumnHeader) {
            columns.append(grid->child(i)->text(QAccessible::Name));
        }
    }
    EXPECT_EQ(columns, (QStringList{"Name", "Rank"}));

    // The header is a single interface that speaks for its focused section: with section 1 focused
    // its name is "Rank", and a press sorts by that column.
    table.header()->setFocusedSection(1);
    QAccessibleInterface* header = QAccessible::queryAccessibleInterface(table.header());
    EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(header->text(QAccessible::Name), "Rank");
    header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(table.sortColumn(), 1);
    // The list holds the original row numbers in sorted order: rank "1" is in row 1 and rank "2"
    // in row 0, hence {1, 0}.
    EXPECT_EQ(table.sortedRowIndexes(), (QList<int>{1, 0}));
}

// A loading button must be reported as both busy and disabled, and must not list a press among its
// actions.
TEST(KitAccessibility, ABusyButtonSaysSoAndOffersNoPress) {
    DVButton button({.label = "Login", .onPressed = [] {}, .loading = true});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    EXPECT_TRUE(accessible->state().busy);
    EXPECT_TRUE(accessible->state().disabled);
    EXPECT_FALSE(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // The same interface pointer is asked again after the change, so its state and its actions
    // have to be worked out on each call and not stored when it was made.
    button.setLoading(false);
    EXPECT_FALSE(accessible->state().busy);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

// A plain widget that some code gave a role the bus does not know.
QAccessibleInterface* unknownRoleFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Qt offers an object to the factories under its own class name and then under those of its
    // base classes, so a QLineEdit also arrives here as "QWidget". The object name keeps this
    // factory to the one widget meant for it.
    if (widget && className == QLatin1String("QWidget") &&
        widget->objectName() == QLatin1String("unknownThing")) {
        return new QAccessibleWidget(widget, QAccessible::Indicator);
    }
    // Null leaves the object to the other factories and to Qt's own.
    return nullptr;
}

// Puts two controls without gaps beside three that have them, and compares the whole list of
// findings, so an extra finding fails the test as much as a lost one.
TEST(ScreenReaderGaps, TheCheckFindsEachThingAScreenReaderCouldNotSay) {
    // Installed before the widgets exist, because Qt keeps an interface once it has made one for
    // an object, and a later factory would not be asked.
    QAccessible::installFactory(unknownRoleFactory);
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->addWidget(new DVButton({.label = "Connect"}));
    auto* named = new QLineEdit;
    named->setAccessibleName("Your email");
    column->addWidget(named);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("column");
    column->addWidget(scroll);
    // This field is found twice: as a nameless element in the accessibility tree, and as a focus
    // stop without a name. It is the fourth widget in the column, so counting from 0 puts it at
    // root/3.
    auto* field = new QLineEdit;
    field->setObjectName("nameless");
    column->addWidget(field);
    auto* unknown = new QWidget;
    unknown->setObjectName("unknownThing");
    unknown->setFixedSize(10, 10);
    column->addWidget(unknown);
    page.show();

    const QStringList gaps = drevik::test::screenReaderGaps(&page);
    // Factories are global to the process, so this one is taken out as soon as the findings are
    // in, before it can affect other tests.
    QAccessible::removeFactory(unknownRoleFactory);
    const QStringList expected = {
        "EditableText (QLineEdit) at root/3",
        "QWidget \"unknownThing\" reaches screen readers as an unknown thing (Indicator)",
        "QScrollArea \"column\" takes the focus but has no role that says what it does",
        "QLineEdit \"nameless\" (EditableText) takes the focus but has no name",
    };
    EXPECT_EQ(gaps, expected);
}

TEST(ScreenReaderGaps, NoneOnTheGalleryScreens) {
    drevik::i18n::LocaleSettings settings;
    drevik::test::ManualKitClock clock;
    using drevik::test::KitGallery;
    // The pages are kept as functions so that each is built inside the loop, in a window of its
    // own.
    const std::function<QWidget*()> pages[] = {
        [&] { return KitGallery::buttonsPage(settings); },
        [&] { return KitGallery::inputsPage(settings); },
        [&] { return KitGallery::displaysPage(settings, clock); },
        [] { return KitGallery::tablePage(); },
    };
    for (const auto& make : pages) {
        // The window owns the page through its layout, so both are gone before the next page is
        // built. Settings and clock are declared further up and outlive them all.
        std::unique_ptr<QWidget> window(KitGallery::window({600, 720}));
        window->layout()->addWidget(make());
        window->show();
        EXPECT_EQ(drevik::test::screenReaderGaps(window.get()), QStringList());
    }
}

}  // namespace
