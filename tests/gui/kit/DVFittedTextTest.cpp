// Fitted text: where a line too wide breaks, what ends in an ellipsis, and what the pointer and
// the screen reader are given of a text cut short.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <memory>

#include "components/kit/DVFittedText.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"

using namespace drevik::components;

namespace {

// One character, not three dots, so endsWith compares a single code point.
const QString kEllipsis(QChar(0x2026));

TEST(DVFittedText, LinesBreakAtSpacesAndAddressPartsAndKeepTheirIndent) {
    const QFontMetrics metrics(KitFonts::text(12));
    // Limits are measured from sample text in the font that fit is given. The cases then hold with
    // whatever font is installed, which fixed pixel numbers would not.
    const auto width = [&](const char* text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text));
    };
    // One call of fit: the text, the room and the line limit go in, and lines is the exact result.
    // The first member labels a failure.
    struct Case {
        const char* what;
        QString text;
        int width;
        int maxLines;
        QStringList lines;
    };
    const Case cases[] = {
        {"fits",
         "Local URI: https://10.20.0.11:8443/wiki",
         width("Local URI: https://10.20.0.11:8443/wiki"),
         5,
         {"Local URI: https://10.20.0.11:8443/wiki"}},
        {"an address breaks after a slash",
         "Local URI: https://10.20.0.11:8443/wiki",
         width("Local URI: https://10.20.0.11:8443/"),
         5,
         {"Local URI: https://10.20.0.11:8443/", "wiki"}},
        {"a continued line keeps its indent",
         "    Master: Current: 198.51.100.7 (Germany)",
         width("    Master: Current: 198.51.100.7 "),
         5,
         {"    Master: Current: 198.51.100.7 ", "    (Germany)"}},
        {"a number address stays whole",
         "Current: 203.0.113.69 (Argentina)",
         width("Current: 203.0.113.6"),
         5,
         {"Current: ", "203.0.113.69 ", "(Argentina)"}},
        {"a space after a colon stays",
         "Address: any; Port: !80",
         width("Address: any; Port: "),
         5,
         {"Address: any; Port: ", "!80"}},
        {"lines past the last that fits end it",
         "Pu1: Automatic\nPu2: Automatic\nHolo: x",
         width("Pu2: Automatic Holo: x\u2026") + 2,
         2,
         {"Pu1: Automatic", "Pu2: Automatic Holo: x…"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DVFittedText::fit(c.text, metrics, c.width, c.maxLines), c.lines);
    }

    // A word wider than the room ends in an ellipsis inside it.
    const QStringList word = DVFittedText::fit(QString(40, u'w'), metrics, width("wwww"), 3);
    ASSERT_EQ(word.size(), 1);
    EXPECT_TRUE(word.front().endsWith(kEllipsis));
    EXPECT_LE(metrics.horizontalAdvance(word.front()), width("wwww"));
}

TEST(DVFittedText, ACutTextGivesAllOfItToThePointerAndTheScreenReader) {
    const QString full = QStringLiteral("Local URI: https://mail.drevik.internal:443/owa?lang=en");
    // The label has no parent, so the unique_ptr owns it. Its size hint is the room that the whole
    // text needs.
    std::unique_ptr<DVFittedText> text(fittedLabel(full, 12, nullptr));
    text->resize(text->sizeHint());
    text->show();
    EXPECT_FALSE(text->isCut());
    EXPECT_EQ(text->text(), full);
    EXPECT_EQ(text->toolTip(), QString());
    EXPECT_EQ(text->accessibleName(), full);

    // A third of the width at the same height leaves no room for further lines, so the text has to
    // be cut. The tool tip appears now, while the accessible name was the full text all along.
    text->resize(text->sizeHint().width() / 3, text->sizeHint().height());
    EXPECT_TRUE(text->isCut());
    EXPECT_TRUE(text->text().endsWith(kEllipsis)) << text->text().toStdString();
    EXPECT_EQ(text->toolTip(), full);
    EXPECT_EQ(text->accessibleName(), full);

    // With the room for its lines it shows all of it, broken where an address breaks.
    text->resize(text->width(), text->heightForWidth(text->width()));
    EXPECT_FALSE(text->isCut());
    // The line feeds are all that fitting adds; taking them out must give back the full text, with
    // no character lost at a break.
    EXPECT_EQ(text->text().split(u'\n').join(QString()), full);
    EXPECT_EQ(text->toolTip(), QString());
}

TEST(DVFittedText, ASizeSeenBeforeShowsTheSameAndANewTextOrFontIsFittedAgain) {
    const QString full = QStringLiteral("Local URI: https://mail.drevik.internal:443/owa?lang=en");
    std::unique_ptr<DVFittedText> text(fittedLabel(full, 12, nullptr));
    const QSize whole = text->sizeHint();
    // Both sizes are used twice. Coming back to one must restore the lines, the cut state and the
    // tool tip together, with nothing left over from the size in between.
    const QSize narrow(whole.width() / 3, whole.height());
    text->resize(narrow);
    text->show();
    const QString narrowShown = text->text();
    ASSERT_TRUE(text->isCut());
    text->resize(whole);
    EXPECT_EQ(text->text(), full);
    EXPECT_EQ(text->toolTip(), QString());
    text->resize(narrow);
    EXPECT_EQ(text->text(), narrowShown);
    EXPECT_TRUE(text->isCut());
    EXPECT_EQ(text->toolTip(), full);

    // Another text at the same size gets lines of its own, and so does a larger font.
    text->setFullText(QStringLiteral("Mail"));
    EXPECT_EQ(text->text(), QStringLiteral("Mail"));
    EXPECT_FALSE(text->isCut());
    EXPECT_EQ(text->toolTip(), QString());
    text->setFullText(full);
    EXPECT_EQ(text->text(), narrowShown);
    // The same holds for the font: text and size are unchanged, yet the old lines would be too
    // wide at 24.
    text->setFont(KitFonts::text(24));
    EXPECT_NE(text->text(), narrowShown);
    const QFontMetrics larger(KitFonts::text(24));
    for (const QString& line : text->text().split(u'\n')) {
        EXPECT_LE(larger.horizontalAdvance(line), text->contentsRect().width())
            << line.toStdString();
    }
    // The label at size 12 is made as a child of the first one, which frees it. The larger font
    // needs more height for the same text and width.
    EXPECT_GT(text->heightForWidth(narrow.width()),
              fittedLabel(full, 12, text.get())->heightForWidth(narrow.width()));
}

}  // namespace
