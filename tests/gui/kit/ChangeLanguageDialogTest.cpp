/*
 * Opens the language dialog over a small screen and checks what a choice changes: the current
 * locale, the preference file on disk and the texts of widgets already shown. The fixture owns the
 * config directory, and each test starts with no stored file and with "en" as the default. A test
 * makes its LocaleSettings first, then the OpenScreen bound to it, and opens the dialog from the
 * screen's button with the same settings. A choice therefore travels from a row through the
 * settings to both the store and the bound texts, while a dismissal must reach neither.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "KitTestSupport.h"
#include "components/kit/ChangeLanguageDialog.h"
#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVMessageBar.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitTexts.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "i18n/LocaleSettings.h"
#include "runtime/DrevikPreferences.h"

using namespace drevik::components;
using drevik::i18n::AppLocale;
using drevik::i18n::LocaleSettings;
using drevik::runtime::DrevikPreferences;
using drevik::test::drainEvents;

namespace {

class ChangeLanguageDialog : public ::testing::Test {
protected:
    // The preference store's place is fixed at its first use in the process: a private config
    // directory for the whole suite.
    static void SetUpTestSuite() {
        // The suite set-up runs before the first SetUp, so the variable is in place before init is
        // called.
        configHome = new QTemporaryDir();
        qputenv("XDG_CONFIG_HOME", configHome->path().toLocal8Bit());
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir also removes the directory and the stored file from disk.
        delete configHome;
        configHome = nullptr;
    }
    void SetUp() override {
        // A language stored by the test before would otherwise still be there. For the first test
        // there is no file, and remove merely returns false.
        QFile::remove(storePath());
        DrevikPreferences::init([] { return QStringLiteral("en"); });
    }
    static QString storePath() { return configHome->path() + "/Drevik/drevik-orlu.conf"; }

    static inline QTemporaryDir* configHome = nullptr;
};

// A screen that keeps its texts in the current language, as every view of the client does.
struct OpenScreen {
    explicit OpenScreen(LocaleSettings& settings) {
        // The label and button are made without a parent; adding them to this layout gives them to
        // the window, so the raw pointers last as long as the screen.
        auto* column = new QVBoxLayout(&window);
        title = new QLabel;
        connect = new DVButton({.label = "", .onPressed = [] {}});
        column->addWidget(title);
        column->addWidget(connect);
        // The button starts with an empty label; this callback supplies the text, both at first
        // and after a change of language.
        bindTexts(settings, &window, [this](const drevik::i18n::Translations& t) {
            title->setText(t.common().changeLanguage());
            connect->setLabel(t.common().connect());
        });
        bar = new DVMessageBar(&window, settings);
        window.resize(600, 720);
        drevik::test::showActive(&window);
    }
    QWidget window;
    QLabel* title;
    DVButton* connect;
    DVMessageBar* bar;
};

TEST_F(ChangeLanguageDialog, ListsTheFiveLanguagesInTheirOwnNamesWithTheCurrentOneSelected) {
    LocaleSettings settings;
    // French stands at index 3 of the list, which is why row 3 is expected to be selected and row
    // 0 not.
    settings.setLocaleRaw(u"fr");
    OpenScreen screen(settings);
    SelectDialog* dialog = showChangeLanguageDialog(screen.connect, settings);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->modal()->title(), "Changer de langue");
    QStringList names;
    for (ChoiceRow* row : dialog->rows()) {
        names.append(qobject_cast<QLabel*>(row->content())->text());
    }
    EXPECT_EQ(names, (QStringList{"English", "Deutsch", QString::fromUtf8("Español"),
                                  QString::fromUtf8("Français"), "Italiano"}));
    EXPECT_TRUE(dialog->rows().at(3)->isSelectedEntry());
    EXPECT_FALSE(dialog->rows().at(0)->isSelectedEntry());
}

TEST_F(ChangeLanguageDialog, ChoosingGermanStoresItAndTheOpenScreenSpeaksGerman) {
    LocaleSettings settings;
    OpenScreen screen(settings);
    // The bar already shows a message when the language changes, so its button is checked on an
    // open bar.
    screen.bar->showMessage("shown before");
    ASSERT_EQ(screen.connect->label(), "Connect");

    SelectDialog* dialog = showChangeLanguageDialog(screen.connect, settings);
    // A QPointer turns null when its object is deleted, so it can tell that the overlay is gone.
    // It must be taken before the click, while the dialog is still there.
    QPointer<ModalOverlay> overlay = dialog->overlay();
    ChoiceRow* deutsch = dialog->rows().at(1);
    QTest::mouseClick(deutsch, Qt::LeftButton, {}, deutsch->rect().center());
    drainEvents();

    EXPECT_EQ(settings.currentLocale(), AppLocale::de);
    EXPECT_EQ(DrevikPreferences::storedLanguage(), "de");
    // Reading the file directly proves that the choice reached the disk and not just the value
    // held in memory.
    QFile store(storePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_TRUE(store.readAll().contains("drevik_language=de"));
    EXPECT_TRUE(overlay.isNull());
    // The screen was not reopened: the same widgets now read in German.
    EXPECT_EQ(screen.title->text(), QString::fromUtf8("Sprache ändern"));
    EXPECT_EQ(screen.connect->label(), "Verbinden");
    EXPECT_EQ(screen.bar->okButton()->label(), "OK");
}

TEST_F(ChangeLanguageDialog, DismissingKeepsTheLanguageAndStoresNothing) {
    LocaleSettings settings;
    OpenScreen screen(settings);
    SelectDialog* dialog = showChangeLanguageDialog(screen.connect, settings);
    dialog->overlay()->dismiss();
    drainEvents();
    EXPECT_EQ(settings.currentLocale(), AppLocale::en);
    // SetUp removed the file, so its absence shows that neither opening nor dismissing the dialog
    // wrote one.
    EXPECT_FALSE(QFile::exists(storePath()));
}

}  // namespace
