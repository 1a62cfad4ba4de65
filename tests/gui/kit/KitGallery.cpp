/*
 * Builds sample pages that show the kit's controls in their various states, ready to be put into a
 * plain white window. Each page is a column of captions with samples under them, made with the
 * small helpers at the top. Most texts come from the settings' translations, while the table page
 * uses fixed English ones. Pages and windows are returned without a parent, so the caller owns
 * them until they are added to a layout. The displays page also keeps a pointer to the clock it is
 * given, which therefore has to outlive it.
 */
#include "KitGallery.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

#include "ManualKitClock.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCard.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVCountdownButton.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVErrorText.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/HoverContainer.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/Spacing.h"
#include "i18n/LocaleSettings.h"

namespace drevik::test {

using namespace drevik::components;

namespace {

// Adds a horizontal line to the column and returns it for the caller to fill. The column owns the
// new layout, so it must not be deleted by the caller.
QHBoxLayout* row(QVBoxLayout* column, int spacing = 12) {
    auto* line = new QHBoxLayout;
    line->setSpacing(spacing);
    column->addLayout(line);
    return line;
}

// Makes a label in the kit's text font, without a parent until a layout takes it.
QLabel* text(const QString& content, int size = 14, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(content);
    label->setFont(KitFonts::text(size, weight));
    return label;
}

// Gives a page its column with the margins shared by all the pages. The layout belongs to the
// page, and a caller may still change the spacing, as the inputs page does.
QVBoxLayout* pageColumn(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    return column;
}

}  // namespace

// Makes the white window that a page is put into. Its layout has no margins, so the page's own
// margins are the only ones, and a caller adds the page with window->layout()->addWidget().
QWidget* KitGallery::window(QSize size) {
    auto* window = new QWidget;
    window->setAutoFillBackground(true);
    // palette() gives a copy, so the changed colour takes effect when the palette is set again.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colours::white);
    window->setPalette(palette);
    window->resize(size);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    return window;
}

// Section heading in small bold grey capitals. The capitals are made with toUpper(), so the
// label's real text is upper case too.
QWidget* KitGallery::caption(const QString& content) {
    auto* label = text(content.toUpper(), 11, QFont::Bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colours::disabledGrey);
    label->setPalette(palette);
    return label;
}

// Shows the button types, each in several of its states. The labels are read from the translations
// while the page is built, so a page in another language has to be built anew after the settings
// change.
QWidget* KitGallery::buttonsPage(const i18n::LocaleSettings& settings) {
    const auto t = settings.translations();
    auto* page = new QWidget;
    auto* column = pageColumn(page);
    // One handler that does nothing serves every DVButton on this page, since the page is there to
    // show them and not to act.
    auto noop = [] {};

    column->addWidget(caption("Primary"));
    auto* primary = row(column);
    primary->addWidget(
        new DVButton({.label = t.common().connect(), .onPressed = noop, .height = 44}));
    primary->addWidget(new DVButton({.label = t.landingPage().login(),
                                     .onPressed = noop,
                                     .height = 44,
                                     .icon = MaterialIcon::person}));
    // The stretch takes the width left over in the row, so the buttons stay together on the left
    // at their own widths.
    primary->addStretch(1);
    // The same variable now points to a second row, which holds the disabled and the loading
    // button.
    primary = row(column);
    primary->addWidget(new DVButton(
        {.label = t.common().connect(), .onPressed = noop, .disabled = true, .height = 44}));
    primary->addWidget(new DVButton(
        {.label = t.common().pleaseWait(), .onPressed = noop, .loading = true, .height = 44}));
    primary->addStretch(1);

    column->addWidget(caption("Secondary"));
    auto* secondary = row(column);
    secondary->addWidget(new DVButton({.label = t.common().cancel(),
                                       .type = DVButtonType::secondary,
                                       .onPressed = noop,
                                       .height = 36}));
    // Overrides the type's own background and border, to show that a secondary button can carry
    // its own colours along with an icon.
    secondary->addWidget(new DVButton({.label = t.common().edit(),
                                       .type = DVButtonType::secondary,
                                       .onPressed = noop,
                                       .height = 36,
                                       .icon = MaterialIcon::settings,
                                       .backgroundColour = QColor(0xEE, 0xF8, 0xFC),
                                       .border = DVBorder{colours::cyan, 1}}));
    secondary->addWidget(new DVButton({.label = t.common().save(),
                                       .type = DVButtonType::secondary,
                                       .onPressed = noop,
                                       .disabled = true,
                                       .height = 36}));
    // A low button with a smaller text size than the others in the row, for the style override.
    secondary->addWidget(new DVButton({.label = t.common().copyToClipboard(),
                                       .type = DVButtonType::secondary,
                                       .onPressed = noop,
                                       .height = 30,
                                       .textStyle = {.pixelSize = 13}}));
    secondary->addStretch(1);

    column->addWidget(caption("Danger"));
    auto* danger = row(column);
    danger->addWidget(new DVButton({.label = t.common().disconnect(),
                                    .type = DVButtonType::danger,
                                    .onPressed = noop,
                                    .height = 44}));
    danger->addWidget(new DVButton({.label = t.common().delete_(),
                                    .type = DVButtonType::danger,
                                    .onPressed = noop,
                                    .height = 44,
                                    .icon = MaterialIcon::close}));
    // The loading state again, as it has to be seen on the danger colours as well as on the
    // primary ones.
    danger->addWidget(new DVButton({.label = t.common().stop(),
                                    .type = DVButtonType::danger,
                                    .onPressed = noop,
                                    .loading = true,
                                    .height = 44}));
    danger->addStretch(1);

    column->addWidget(caption("Full width"));
    // Goes straight into the column and not into a row, where the stretch at the end would compete
    // with it for the width.
    column->addWidget(new DVButton({.label = t.landingPage().login(),
                                    .onPressed = noop,
                                    .height = 50,
                                    .width = DVButton::kFullWidth}));

    column->addWidget(caption("Select"));
    auto* select = row(column);
    // Both select buttons have a fixed width of 200, so they line up alike although their labels
    // differ in length.
    select->addWidget(new DVButton({.label = "Europe",
                                    .type = DVButtonType::select,
                                    .onPressed = noop,
                                    .height = 40,
                                    .width = 200}));
    select->addWidget(new DVButton({.label = "Switzerland",
                                    .type = DVButtonType::select,
                                    .onPressed = noop,
                                    .disabled = true,
                                    .height = 40,
                                    .width = 200}));
    select->addStretch(1);

    column->addWidget(caption("Link"));
    // A wider gap than the default 12, because these samples are links and need more room between
    // them to read as separate ones.
    auto* links = row(column, 24);
    links->addWidget(new DVButton({.label = t.landingPage().signUp(),
                                   .type = DVButtonType::link,
                                   .onPressed = noop,
                                   .height = 30}));
    links->addWidget(new DVButton({.label = t.landingPage().forgotYourPassword(),
                                   .type = DVButtonType::link,
                                   .onPressed = noop,
                                   .height = 30}));
    links->addWidget(new DVButton({.label = t.landingPage().useSingleSignOn(),
                                   .type = DVButtonType::link,
                                   .onPressed = noop,
                                   .disabled = true,
                                   .height = 30}));
    links->addStretch(1);
    // Right alignment can be seen here because the button spans the whole column and is much wider
    // than its text.
    column->addWidget(new DVButton({.label = t.landingPage().token().loginWithToken(),
                                    .type = DVButtonType::link,
                                    .onPressed = noop,
                                    .height = 30,
                                    .width = DVButton::kFullWidth,
                                    .textAlignment = DVTextAlignment::right}));

    column->addWidget(caption("Custom icon"));
    auto* icons = row(column);
    // Shown by its icon, so the name for screen readers is given apart from the label.
    // KitAccessibilityTest checks that this page has no gaps of that kind.
    icons->addWidget(new DVButton({.label = "unused",
                                   .type = DVButtonType::secondary,
                                   .onPressed = noop,
                                   .height = 40,
                                   .customIcon = DVIcon(MaterialIcon::language, 22),
                                   .accessibleName = t.common().changeLanguage()}));
    // The second argument is the name that screen readers get, as this button has no label at all.
    icons->addWidget(new DVIconButton(DVIcon(MaterialIcon::settings, 22), t.app().settings()));
    icons->addStretch(1);
    // Takes the spare height, so that the samples stay at the top and are not spread over a tall
    // window.
    column->addStretch(1);
    return page;
}

// Shows the input types, the error line and the checkboxes. Fields are filled through setText()
// after they are made, so no typing or focus is needed to see them with content.
QWidget* KitGallery::inputsPage(const i18n::LocaleSettings& settings) {
    const auto t = settings.translations();
    auto* page = new QWidget;
    auto* column = pageColumn(page);
    // Replaces the spacing of 10 that pageColumn() has just set.
    column->setSpacing(12);

    column->addWidget(caption("Text"));
    column->addWidget(new DVInput(
        {.label = t.landingPage().yourEmail(), .autofillHints = {DVAutofillHint::email}}));
    // The same label as the field above, but with text in it, so the empty and the filled look can
    // be compared.
    auto* filled = new DVInput({.label = t.landingPage().yourEmail()});
    filled->setText("ada@example.org");
    column->addWidget(filled);

    column->addWidget(caption("Password"));
    auto* hidden =
        new DVInput({.type = DVInputType::password, .label = t.landingPage().password()});
    hidden->setText("correct horse");
    column->addWidget(hidden);
    // Holds the same password as the field above. That one keeps its initial obscured state, and
    // this one is switched to plain text, so both states are on the page together.
    auto* shown = new DVInput({.type = DVInputType::password, .label = t.landingPage().password()});
    shown->setText("correct horse");
    shown->setObscured(false);
    column->addWidget(shown);

    column->addWidget(caption("Number, address, routes"));
    auto* numbers = row(column);
    // Takes digits only and at most six of them; "123456" just fills it.
    auto* code = new DVInput({.type = DVInputType::number,
                              .label = t.landingPage().mfa().enter6DigitCode(),
                              .width = 220,
                              .inputFilters = {DVInputFilters::digitsOnly()},
                              .maxLength = 6});
    code->setText("123456");
    numbers->addWidget(code);
    numbers->addWidget(new DVInput({.type = DVInputType::ipAddr, .label = t.common().address()}));
    // A taller field for several routes, one on each line of its text, with a remove button placed
    // at its end.
    auto* routes = new DVInput(
        {.type = DVInputType::multiRoute,
         .label = t.common().address(),
         .height = 96,
         .trailing = new DVIconButton(DVIcon(MaterialIcon::close, 20), t.common().remove())});
    routes->setText("10.0.0.0/8\n192.168.1.0/24");
    column->addWidget(routes);

    column->addWidget(caption("Error line"));
    column->addWidget(new DVErrorText(t.error().incorrectEmailOrPassword()));

    column->addWidget(caption("Checkbox"));
    // The gap of 6 holds a box and its label together, and the extra 20 between the pairs shows
    // which label belongs to which box.
    auto* boxes = row(column, 6);
    // The text beside a checkbox is a separate label that the box knows nothing of, so the box is
    // given the same words as its accessible name.
    const auto namedBox = [](bool checked, const QString& name) {
        auto* box = new DVCheckbox(checked);
        box->setAccessibleName(name);
        return box;
    };
    boxes->addWidget(namedBox(true, t.common().startOnAppsBoot()));
    boxes->addWidget(text(t.common().startOnAppsBoot()));
    boxes->addSpacing(20);
    boxes->addWidget(namedBox(false, t.common().enable()));
    boxes->addWidget(text(t.common().enable()));
    boxes->addSpacing(20);
    // Checked and then disabled, to show that the mark stays visible on a box that cannot be
    // changed.
    auto* off = namedBox(true, t.common().disable());
    off->setEnabled(false);
    boxes->addWidget(off);
    boxes->addWidget(text(t.common().disable()));
    boxes->addStretch(1);
    column->addStretch(1);
    return page;
}

// Shows the card, the status dots, the spinner, the count-down and the hover row. The clock is
// passed on by address to the count-down button, so it must live longer than the page.
QWidget* KitGallery::displaysPage(const i18n::LocaleSettings& settings, ManualKitClock& clock) {
    const auto t = settings.translations();
    auto* page = new QWidget;
    auto* column = pageColumn(page);

    column->addWidget(caption("Card"));
    auto* content = new QWidget;
    auto* inside = new QVBoxLayout(content);
    inside->setContentsMargins(24, 20, 24, 20);
    inside->setSpacing(8);
    inside->addWidget(text(t.landingPage().newVersionAvailable(), 18, QFont::Bold));
    auto* body = text(t.landingPage().youAreUsingVersionCurrentVersionLatestIs("1.0.0", "1.2.0"));
    // Lets the sentence break inside the 445 wide card.
    body->setWordWrap(true);
    inside->addWidget(body);
    inside->addWidget(Spacing::vertical(8));
    inside->addWidget(new DVButton({.label = t.landingPage().goToDownload(),
                                    .onPressed = [] {},
                                    .height = 44,
                                    .width = DVButton::kFullWidth}));
    // Without the alignment the column would offer the card its full width.
    column->addWidget(new DVCard(content, 445), 0, Qt::AlignLeft);

    column->addWidget(caption("Status and progress"));
    // Each dot is followed by a label that says its state in words. The row's 8 keeps the two
    // together, and 16 more sets the pairs apart.
    auto* states = row(column, 8);
    states->addWidget(new DVStatusIndicator(12, DVStatusIndicatorState::active));
    states->addWidget(text(t.status().connected()));
    states->addSpacing(16);
    states->addWidget(new DVStatusIndicator(12, DVStatusIndicatorState::inactive));
    states->addWidget(text(t.status().disconnected()));
    states->addSpacing(16);
    states->addWidget(new DVStatusIndicator(16, DVStatusIndicatorState::loading));
    states->addWidget(text(t.common().loading2()));
    states->addSpacing(16);
    states->addWidget(new DVLoadingIcon(28, colours::cyan));
    states->addStretch(1);

    column->addWidget(caption("Count-down"));
    auto* countdown = row(column);
    // The period is always 12 seconds and time comes from the manual clock, so the number shown
    // does not depend on how long the page takes to draw. The label functions capture t by value
    // because they can be called after this function has returned, when a reference to the local
    // would be dangling.
    countdown->addWidget(new DVCountdownButton(
        {.periodSource = []() -> QCoro::Task<std::optional<int>> { co_return 12; },
         .onPressed = [] {},
         .countdownLabel = [t](int s) { return t.anonymisationPlatform().retryingInSeconds(s); },
         .plainLabel = [t] { return t.anonymisationPlatform().retrying(); },
         .typeSource = [] { return DVButtonType::secondary; },
         .height = 40,
         .clock = &clock}));
    countdown->addStretch(1);

    column->addWidget(caption("Hover"));
    auto* hovered = new HoverContainer(text(t.app().settings()));
    // The margins are set on the content, so the shade of the container reaches 10 pixels beyond
    // the text on every side.
    hovered->content()->setContentsMargins(10, 10, 10, 10);
    auto* plain = new HoverContainer(text(t.app().reportABug()));
    plain->content()->setContentsMargins(10, 10, 10, 10);
    column->addWidget(hovered);
    column->addWidget(plain);
    // The first row alone is told that the pointer has entered, so a shaded and a plain row can be
    // seen one above the other without a real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(hovered, &enter);
    column->addStretch(1);
    return page;
}

// Shows the data table with forty rows, plain text and widget cells, set column widths and a
// sorted column. It takes no settings, as its texts are fixed.
QWidget* KitGallery::tablePage() {
    auto* page = new QWidget;
    auto* column = pageColumn(page);
    column->addWidget(caption("Data table"));
    auto* table = new DVDataTable;
    table->setAccessibleName("Data sources");
    // The names mix capitals, small letters and a leading space, so the sorted order shows how the
    // table compares such text.
    const QStringList sources = {"Office LAN",    "Build servers", "guest Wi-Fi", " Archive",
                                 "VPN users",     "Printers",      "lab network", "Cameras",
                                 "Meeting rooms", "Backups",       "Telephony",   "Kiosks"};
    QList<QList<DVTableCell>> rows;
    for (int i = 0; i < 40; ++i) {
        const bool active = i % 3 == 0;
        // The last two cells are given as functions that build a widget, not as widgets. The
        // status one captures active by value, since the variable ends with this turn of the loop.
        rows.append({DVTableCell(sources.at(i % sources.size()) + QString(" %1").arg(i + 1)),
                     DVTableCell(QString("10.%1.%2.0/24").arg(i % 7).arg(i * 3 % 255)),
                     DVTableCell::widget([active] {
                         auto* cell = new QWidget;
                         auto* line = new QHBoxLayout(cell);
                         line->setContentsMargins(0, 0, 0, 0);
                         line->setSpacing(6);
                         // The dot repeats in colour what the label after it says in words.
                         line->addWidget(
                             new DVStatusIndicator(10, active ? DVStatusIndicatorState::active
                                                              : DVStatusIndicatorState::inactive));
                         line->addWidget(text(active ? "Active" : "Inactive", 12));
                         return cell;
                     }),
                     DVTableCell::widget([] {
                         // The label is the same in every row, so it does not tell by itself which
                         // row the button belongs to.
                         return new DVButton({.label = "Edit",
                                              .type = DVButtonType::link,
                                              .onPressed = [] {},
                                              .height = 20});
                     })});
    }
    // The column numbers in the calls below follow this list, counted from 0: 2 is "Status" and 3
    // is "Actions". Moving a column here means changing them too.
    table->setContents({"Data source", "Source filter", "Status", "Actions"}, rows);
    // Columns 0 and 1 are not listed and keep the table's default width.
    table->setColumnWidths({{2, DVColumnWidth::intrinsic()}, {3, DVColumnWidth::fixed(80)}});
    // Column 0 can name a row because its numbered texts are all different.
    table->setRowNameColumn(0, "data source %1");
    // Done as a click on the header, so the page shows the table sorted by its first column with
    // the header in its sorted state.
    table->clickHeader(0);
    // The table takes all the height that the caption leaves, which is why this page ends without
    // a stretch.
    column->addWidget(table, 1);
    return page;
}

}  // namespace drevik::test
