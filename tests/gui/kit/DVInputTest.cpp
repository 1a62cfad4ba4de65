/*
 * Drives DVInput in a shown window with typed keys, clicks, pasting and focus changes, and
 * compares what the field holds with what its editor displays. Each test builds a Form from the
 * options under test and reaches the inner editor through lineEdit, or textEdit for the multi-line
 * type. Callbacks count submissions in a local variable declared before the Form, so it outlives
 * the field that calls them.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "KitTestSupport.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"

using namespace drevik::components;

namespace {

// The character a hidden password displays, once for each character typed.
const QString kBullet = QString(QChar(0x2022));

// A window with the input and a second field, so focus can move away and back.
struct Form {
    // The options are taken by value and moved on into the input. The window's layout then owns
    // both fields, so the pointers last as long as the Form.
    explicit Form(DVInput::Options options) {
        auto* column = new QVBoxLayout(&window);
        input = new DVInput(std::move(options));
        other = new QLineEdit;
        column->addWidget(input);
        column->addWidget(other);
        drevik::test::showActive(&window);
    }
    QWidget window;
    DVInput* input;
    QLineEdit* other;
};

TEST(DVInput, PasswordStartsHiddenAndTheEyeRevealsAndHidesByMouseAndKeyboard) {
    Form form({.type = DVInputType::password, .label = "Password"});
    DVInput& input = *form.input;
    ASSERT_TRUE(input.isObscured());
    input.setFocus();
    QTest::keyClicks(input.lineEdit(), "s3cret");
    EXPECT_EQ(input.text(), "s3cret");
    // Hiding changes the display and not the value: six typed characters show as six bullets,
    // while text() still returns them.
    EXPECT_EQ(input.lineEdit()->displayText(), kBullet.repeated(6));

    DVIconButton* eye = input.eyeButton();
    ASSERT_NE(eye, nullptr);
    // The icon shows the present state, not what a click would do: the crossed-out eye stands for
    // hidden text.
    EXPECT_EQ(eye->dvIcon().icon(), MaterialIcon::visibilityOff);
    EXPECT_EQ(eye->dvIcon().colour(), QColor(0x82, 0x8A, 0xA5));
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_FALSE(input.isObscured());
    EXPECT_EQ(input.lineEdit()->displayText(), "s3cret");
    EXPECT_EQ(eye->dvIcon().icon(), MaterialIcon::visibility);
    EXPECT_EQ(eye->dvIcon().colour(), QColor(0x28, 0x7C, 0xC7));
    // A screen reader can't see the icon or its colour, so the revealed state must also be
    // reported as checked.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(eye)->state().checked);

    // From the field, Tab reaches the eye; Space hides the text again.
    input.lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(input.lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(eye->hasFocus());
    QTest::keyClick(eye, Qt::Key_Space);
    EXPECT_TRUE(input.isObscured());
    EXPECT_EQ(input.lineEdit()->displayText(), kBullet.repeated(6));
    // The hint tells input methods that the text is hidden, so it has to return whenever the
    // password is hidden again.
    EXPECT_TRUE(input.lineEdit()->inputMethodHints() & Qt::ImhHiddenText);
}

TEST(DVInput, OnlyPasswordFieldsHideTheirTextOrHaveAnEye) {
    for (const DVInputType type : {DVInputType::text, DVInputType::number, DVInputType::ipAddr}) {
        Form form({.type = type, .label = "Label"});
        EXPECT_FALSE(form.input->isObscured());
        EXPECT_EQ(form.input->eyeButton(), nullptr);
        QTest::keyClicks(form.input->lineEdit(), "1234");
        // Asking a field of another type to hide its text has no effect; the digits remain
        // readable.
        form.input->setObscured(true);
        EXPECT_EQ(form.input->lineEdit()->displayText(), "1234");
    }
}

TEST(DVInput, EnterSubmitsAndTheFieldDoesNotValidate) {
    int submitted = 0;
    Form form({.label = "Your email", .onSubmitted = [&] { ++submitted; }});
    QTest::keyClicks(form.input->lineEdit(), "not an address");
    QTest::keyClick(form.input->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(form.input->text(), "not an address");
}

TEST(DVInput, FiltersDropRefusedCharactersFromTypingAndPasting) {
    Form form({.type = DVInputType::number,
               .label = "Code",
               .inputFilters = {DVInputFilters::digitsOnly()},
               .maxLength = 6});
    QLineEdit* edit = form.input->lineEdit();
    // A refused letter is dropped on its own and typing goes on: "12a3" leaves "123".
    QTest::keyClicks(edit, "12a3");
    EXPECT_EQ(form.input->text(), "123");
    // The filter runs before the length limit. "4 5-6 7" becomes "4567", and the three places left
    // take "456". Cutting the raw text to three characters first would have kept just "4 5" and
    // ended at "12345".
    QApplication::clipboard()->setText("4 5-6 7");
    edit->paste();
    EXPECT_EQ(form.input->text(), "123456") << "digits kept up to the length limit";
    EXPECT_EQ(edit->cursorPosition(), 6);
}

TEST(DVInput, LabelRestsInsideUntilTheFieldHasFocusOrText) {
    Form form({.label = "Your email"});
    DVInput& input = *form.input;
    // Focus is put elsewhere first, because a focused field floats its label even when empty.
    form.other->setFocus();
    EXPECT_FALSE(input.isLabelFloating());
    input.setFocus();
    EXPECT_TRUE(input.lineEdit()->hasFocus()) << "the field's focus goes to its editor";
    EXPECT_TRUE(input.isLabelFloating());
    form.other->setFocus();
    EXPECT_FALSE(input.isLabelFloating());
    // The other field still has the focus, so it is the text alone that lifts the label now.
    input.setText("ada@example.org");
    EXPECT_TRUE(input.isLabelFloating());
    EXPECT_EQ(input.lineEdit()->accessibleName(), "Your email");
}

TEST(DVInput, MultiRouteTakesManyLinesAndSubmitsWithControlEnter) {
    int submitted = 0;
    // Created without a parent; the input takes it as its child, which the check below confirms,
    // so it goes away with the form.
    auto* trailing = new QWidget;
    Form form({.type = DVInputType::multiRoute,
               .label = "Routes",
               .onSubmitted = [&] { ++submitted; },
               .trailing = trailing});
    ASSERT_NE(form.input->textEdit(), nullptr);
    EXPECT_EQ(trailing->parentWidget(), form.input);
    QTest::keyClicks(form.input->textEdit(), "10.0.0.0/8");
    // In this type a plain Return starts a new line and doesn't submit, so the count is still 0
    // afterwards.
    QTest::keyClick(form.input->textEdit(), Qt::Key_Return);
    QTest::keyClicks(form.input->textEdit(), "192.168.0.0/16");
    EXPECT_EQ(form.input->text(), "10.0.0.0/8\n192.168.0.0/16");
    EXPECT_EQ(submitted, 0);
    // Control with Return submits once and must not add a line, so the text is compared again.
    QTest::keyClick(form.input->textEdit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(form.input->text(), "10.0.0.0/8\n192.168.0.0/16");
}

}  // namespace
