/*
 * Runs pairs of text and query through TextMatch::matches and expects letter case, accents on
 * either side and blanks around the query to make no difference. An empty query matches, and a
 * query found nowhere in the text does not.
 */
#include <gtest/gtest.h>

#include <QString>

#include "components/kit/TextMatch.h"

using drevik::components::TextMatch;

namespace {

TEST(TextMatch, IgnoresCaseAndAccentsAndSurroundingBlanks) {
    const struct {
        const char* text;
        const char* query;
        bool matches;
    } cases[] = {
        {"Français", "fran", true},
        {"Español", "ESPANOL", true},
        {"Côte d'Ivoire", "cote d", true},
        {"Zürich", "zur", true},
        {"Ångström", "angs", true},
        {"Deutsch", "  deu ", true},
        {"Italiano", "", true},
        {"Italiano", "english", false},
        {"Panama", "panamá", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextMatch::matches(QString::fromUtf8(c.text), QString::fromUtf8(c.query)),
                  c.matches)
            << c.text << " / " << c.query;
    }
}

}  // namespace
