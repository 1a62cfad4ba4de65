// Rule names from outside on the platform page, stored at drevikd-sim: the table's name cell and
// its tool tip show them exactly as written, none of it read as markup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QToolTip>

#include <chrono>

#include "PlatformFixture.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVFittedText.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "support/AwaitTask.h"
#include "support/OutsideTexts.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

class PlatformOutsideTextTest : public test::PlatformSuite {};

// The label Qt shows a tool tip in, while one is on screen.
const QLabel* shownToolTip() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "qtooltip_label" && window->isVisible()) {
            return qobject_cast<const QLabel*>(window);
        }
    }
    return nullptr;
}

TEST_F(PlatformOutsideTextTest, RuleNamesShowAsWrittenInTheTableAndItsToolTips) {
    const QStringList names = test::outsideTexts();
    for (int i = 0; i < names.size(); ++i) {
        storeRule(i + 1, names[i].toStdString());
    }
    auto& page = showPage();
    ASSERT_TRUE(test::waitUntil(
        [&] { return platform().rulesLoaded() && page.table()->rowCount() == int(names.size()); },
        10s));
    test::drainEvents();
    QTableView* rows = page.table()->view();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        SCOPED_TRACE(name.toStdString());
        // A row's controls are made as it scrolls into view.
        rows->scrollTo(rows->model()->index(page.table()->positionOfRow(i), 0));
        test::drainEvents();
        components::DVFittedText* label = page.nameLabel(i + 1);
        ASSERT_NE(label, nullptr);
        // A name wider than the column is broken at its spaces and cut with an ellipsis, never
        // rewritten: each line drawn is a piece of it; the screen reader and, once cut, the tool
        // tip have all of it.
        const QString drawn = test::drawnText(label);
        bool cut = false;
        for (const QString& line : drawn.split(u'\n')) {
            const bool ends = line.endsWith(u'\u2026');
            cut = cut || ends;
            EXPECT_TRUE(name.contains(ends ? line.chopped(1) : line)) << line.toStdString();
        }
        EXPECT_TRUE(cut || QString(drawn).remove(u'\n') == name) << drawn.toStdString();
        EXPECT_EQ(label->accessibleName(), name.trimmed());
        ASSERT_EQ(label->toolTip(), cut ? name : QString());
        QToolTip::showText(label->mapToGlobal(label->rect().center()), name, label);
        const QLabel* tip = shownToolTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(test::drawnText(tip), name);
        QToolTip::hideText();
    }
}

}  // namespace
