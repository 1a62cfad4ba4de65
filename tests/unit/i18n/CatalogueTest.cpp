/*
 * Compares the compiled catalogues with the JSON files they come from and pins how texts are
 * looked up and filled. Most cases walk all locales, take the keys from the files and ask lookup()
 * for the same path. The typed accessors are then held against lookup(). The two differ on purpose
 * for a key that a language lacks: the accessor answers in English, while lookup() gives nothing.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <map>
#include <string>

#include "CatalogueFiles.h"
#include "i18n/Catalogue.h"

namespace drevik::i18n {
namespace {

using test::flatCatalogue;

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The template with every {name} replaced by its value, the way a reader of the JSON would.
QString substituted(const QString& text, const std::function<QString(const QString&)>& value) {
    // Compiled once, as the function runs for every template of every locale. A name starts with a
    // letter or underscore, so "{1}" is left as ordinary text.
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    qsizetype position = 0;
    // position is the end of the previous match. For "a {x} b" the match covers 2 to 5: "a " is
    // copied, then the value for x, and the return adds " b". Matching runs over the original
    // text, so braces inside an inserted value are not expanded.
    for (const auto& match : placeholder.globalMatch(text)) {
        out += text.mid(position, match.capturedStart() - position);
        out += value(match.captured(1));
        position = match.capturedEnd();
    }
    return out + text.mid(position);
}

TEST(Catalogue, EveryCompiledTextReadsAsInItsCatalogueFile) {
    const auto english = flatCatalogue(AppLocale::en);
    // Pins the number of English keys, so a catalogue that was only partly read cannot pass.
    // Adding or removing an English key means changing this number.
    ASSERT_EQ(english.size(), 450u);
    for (const AppLocale locale : kAppLocales) {
        std::map<std::string, std::string> texts;
        for (auto& [key, text] : flatCatalogue(locale)) {
            texts.emplace(key, text);
        }
        // The loop runs over the English keys, not those of the locale, so that keys the locale
        // lacks are visited as well.
        for (const auto& [key, englishText] : english) {
            const auto found = lookup(locale, key);
            const auto file = texts.find(key);
            if (file == texts.end()) {
                // A key absent from the file must be absent from the compiled catalogue too;
                // lookup() may not hand out the English text in its place.
                EXPECT_FALSE(found.has_value()) << languageCode(locale).toStdString() << " " << key;
                continue;
            }
            ASSERT_TRUE(found.has_value()) << languageCode(locale).toStdString() << " " << key;
            EXPECT_EQ(found->text(), fromUtf8(file->second))
                << languageCode(locale).toStdString() << " " << key;
            EXPECT_EQ(found->keyPath(), fromUtf8(key));
        }
    }
}

TEST(Catalogue, ArgumentsGoWhereEachLanguagePutsItsPlaceholders) {
    for (const AppLocale locale : kAppLocales) {
        for (const auto& [key, text] : flatCatalogue(locale)) {
            const auto found = lookup(locale, key);
            ASSERT_TRUE(found.has_value());
            if (!found->isTemplate()) {
                continue;
            }
            // Distinct values per name, so an argument in the wrong place shows.
            const QStringList names = found->placeholderNames();
            // The value is derived from the name, for example "<USERNAME>" for username, so the
            // expected text can be built by the same function.
            const auto value = [](const QString& name) { return "<" + name.toUpper() + ">"; };
            QString filled;
            if (names.size() == 1) {
                filled = found->fill({{names[0], value(names[0])}});
            } else {
                // Any other number of placeholders stops the test here; a text with three needs a
                // branch of its own.
                ASSERT_EQ(names.size(), 2) << key;
                // The arguments are given in reverse order of placeholderNames(), so fill() passes
                // only if it matches them by name and not by position.
                filled = found->fill({{names[1], value(names[1])}, {names[0], value(names[0])}});
            }
            EXPECT_EQ(filled, substituted(fromUtf8(text), value))
                << languageCode(locale).toStdString() << " " << key;
        }
    }
    // A fixed sentence that does not depend on substituted(), and shows the order of the typed
    // arguments: the current version first, the latest second.
    const auto german = translationsFor(AppLocale::de).landingPage();
    EXPECT_EQ(german.youAreUsingVersionCurrentVersionLatestIs("1.2", "1.3"),
              "Sie verwenden Drevik ORLU Version 1.2, die neueste Version ist jedoch 1.3. Bitte "
              "aktualisieren Sie die Anwendung.");
}

TEST(Catalogue, ArgumentsAreInsertedVerbatimInTheirStringForm) {
    const auto en = translationsFor(AppLocale::en);
    // A value that looks like a placeholder is not expanded again.
    EXPECT_EQ(en.authenticationSettings().userUsernameDeleted("{username}"),
              "User {username} deleted");
    // The percent sign, the backslash and $1 have a meaning in format strings, escapes or regular
    // expression replacements; here they must come out as they went in.
    EXPECT_EQ(en.error().errorMessage(QStringLiteral("50% \\n $1")), "Error: 50% \\n $1");
    EXPECT_EQ(en.error().errorMessage(""), "Error: ");
    EXPECT_EQ(en.anonymisationPlatform().retryingInSeconds(-3), "Retrying in -3s");
    EXPECT_EQ(en.anonymisationPlatform().retryingInSeconds(2.5), "Retrying in 2.5s");
    // This is the largest unsigned 64-bit number. Passed through a signed 64-bit type it would
    // read -1.
    EXPECT_EQ(en.anonymisationPlatform().retryingInSeconds(std::uint64_t{18446744073709551615u}),
              "Retrying in 18446744073709551615s");
    // A std::string is taken as UTF-8, so the two bytes of "ë" become one character.
    EXPECT_EQ(en.authenticationSettings().usernameCopiedToClipboard(std::string("Zoë")),
              QString::fromUtf8("Zoë copied to clipboard"));
    EXPECT_EQ(en.landingPage().youAreUsingVersionCurrentVersionLatestIs("1.0", "2.0"),
              "You are using Drevik ORLU version 1.0, but the latest version is 2.0. Please "
              "upgrade the application.");
}

TEST(Catalogue, AMissingArgumentKeepsItsPlaceholder) {
    const auto text =
        lookup(AppLocale::en, "landing_page.you_are_using_version_current_version_latest_is");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->placeholderNames(), QStringList({"currentVersion", "latestVersion"}));
    // Three things at once: the number 2 is written as "2", the name "unrelated" is ignored
    // because the text has no such placeholder, and currentVersion, which got no value, stays
    // visible in its braces.
    EXPECT_EQ(text->fill({{"latestVersion", 2}, {"unrelated", "x"}}),
              "You are using Drevik ORLU version {currentVersion}, but the latest version is 2. "
              "Please upgrade the application.");
    const auto plain = lookup(AppLocale::fr, "common.ok");
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->isTemplate());
    // On a text without placeholders fill() ignores its arguments and returns the text as it
    // stands.
    EXPECT_EQ(plain->fill({{"x", 1}}), plain->text());
}

struct LackedKey {
    AppLocale locale;
    const char* path;
    std::function<QString(const Translations&)> accessor;
    QString english;
};

TEST(Catalogue, KeysALanguageLacksFallBackThroughTheAccessorOnly) {
    std::vector<LackedKey> cases = {
        {AppLocale::de, "anonymisation_platform.status",
         [](const Translations& t) { return t.anonymisationPlatform().status(); }, "Status"},
        {AppLocale::fr, "anonymisation_platform.retrying_in_seconds",
         [](const Translations& t) { return t.anonymisationPlatform().retryingInSeconds(5); },
         "Retrying in 5s"},
        {AppLocale::fr, "anonymisation_platform.retrying",
         [](const Translations& t) { return t.anonymisationPlatform().retrying(); }, "Retrying"},
    };
    // These three keys are lacked by all four languages other than English, which adds 4 x 3 = 12
    // rows to the three above.
    for (const AppLocale locale : {AppLocale::de, AppLocale::es, AppLocale::fr, AppLocale::it}) {
        cases.push_back({locale, "common.skip_for_now",
                         [](const Translations& t) { return t.common().skipForNow(); },
                         "Skip for now"});
        cases.push_back({locale, "landing_page.token.enter_token",
                         [](const Translations& t) { return t.landingPage().token().enterToken(); },
                         "Enter token"});
        cases.push_back(
            {locale, "landing_page.token.please_enter_a_valid_token",
             [](const Translations& t) { return t.landingPage().token().pleaseEnterAValidToken(); },
             "Please enter a valid token."});
    }
    for (const LackedKey& c : cases) {
        const Translations translations = translationsFor(c.locale);
        EXPECT_EQ(c.accessor(translations), c.english) << c.path;
        EXPECT_FALSE(translations.lookup(c.path).has_value()) << c.path;
        // Guards the check before it: a misspelt path would give no text either, so the path must
        // be shown to exist in English.
        EXPECT_TRUE(lookup(AppLocale::en, c.path).has_value()) << c.path;
    }
    // The same keys exist where they are not lacked.
    EXPECT_TRUE(lookup(AppLocale::it, "anonymisation_platform.status").has_value());
    EXPECT_TRUE(lookup(AppLocale::de, "anonymisation_platform.retrying").has_value());
}

TEST(Catalogue, UnknownKeysGiveNoText) {
    // Near misses of real paths: a namespace without a key, a path that goes on past a text, wrong
    // case and empty parts between dots. Only a complete path to a text may be found.
    const char* unknown[] = {"",
                             "common",
                             "common.",
                             "common.ok.x",
                             "common.OK",
                             "nope.ok",
                             "landing_page.token",
                             ".common.ok",
                             "common..ok",
                             "zzz"};
    for (const AppLocale locale : kAppLocales) {
        for (const char* path : unknown) {
            EXPECT_FALSE(lookup(locale, path).has_value()) << path;
            // The same path through the QString overload, which must agree with the one for plain
            // characters.
            EXPECT_FALSE(lookup(locale, QString::fromUtf8(path)).has_value()) << path;
        }
        EXPECT_TRUE(lookup(locale, QStringLiteral("common.ok")).has_value());
    }
}

TEST(Catalogue, NoTranslateReadsTheSameInEveryLanguage) {
    int checked = 0;
    for (const auto& [key, text] : flatCatalogue(AppLocale::en)) {
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix.
        if (key.rfind("no_translate.", 0) != 0) {
            continue;
        }
        ++checked;
        for (const AppLocale locale : kAppLocales) {
            const auto found = lookup(locale, key);
            ASSERT_TRUE(found.has_value()) << key;
            EXPECT_EQ(found->text(), fromUtf8(text)) << key;
        }
    }
    // Shows that the loop did meet these keys; with a changed prefix it would skip everything and
    // still pass.
    EXPECT_EQ(checked, 17);
    for (const AppLocale locale : kAppLocales) {
        // The loop above only compares each language with English, so a change made in all files
        // alike would pass it. The fixed words catch that.
        EXPECT_EQ(translationsFor(locale).noTranslate().holonode(), "Devedade");
        EXPECT_EQ(translationsFor(locale).noTranslate().brelloc(), "Brelloc");
    }
}

TEST(Catalogue, TypedAccessorsReachTheirOwnKeys) {
    // Pairs a path with the accessor meant for it, across top-level and nested namespaces. delete_
    // and export_ carry an underscore because the bare words are C++ keywords. A path listed here
    // must exist in every locale, as the test below requires lookup() to find it.
    const std::vector<std::pair<const char*, std::function<QString(const Translations&)>>>
        accessors = {
            {"common.ok", [](const Translations& t) { return t.common().ok(); }},
            {"common.delete", [](const Translations& t) { return t.common().delete_(); }},
            {"report_a_bug.sending",
             [](const Translations& t) { return t.reportABug().sending(); }},
            {"status.notification.disconnecting_from_drevik_network",
             [](const Translations& t) {
                 return t.status().notification().disconnectingFromDrevikNetwork();
             }},
            {"landing_page.token.generate_token",
             [](const Translations& t) { return t.landingPage().token().generateToken(); }},
            {"invisible_access.advanced.by_node_ip",
             [](const Translations& t) { return t.invisibleAccess().advanced().byNodeIp(); }},
            {"settings.port.automatic",
             [](const Translations& t) { return t.settings().port().automatic(); }},
            {"anonymisation_platform.export",
             [](const Translations& t) { return t.anonymisationPlatform().export_(); }},
            {"audit_log.route_or_service_name",
             [](const Translations& t) { return t.auditLog().routeOrServiceName(); }},
        };
    for (const AppLocale locale : kAppLocales) {
        const Translations translations = translationsFor(locale);
        for (const auto& [path, accessor] : accessors) {
            const auto found = translations.lookup(path);
            ASSERT_TRUE(found.has_value()) << path;
            EXPECT_EQ(accessor(translations), found->text()) << path;
        }
        const auto percent =
            translations.lookup("data_consumption.youve_used_percent_of_your_monthly_data_limit");
        // The key is long and given by hand, so it is checked before the text is used.
        ASSERT_TRUE(percent.has_value());
        // Shows that the accessor passes its number on under the placeholder name monthlyPercent.
        // A wrong name would leave the braces in the text.
        EXPECT_EQ(translations.dataConsumption().youveUsedPercentOfYourMonthlyDataLimit(80),
                  percent->fill({{"monthlyPercent", 80}}));
        EXPECT_EQ(translations.error().errorMessage("boom"),
                  translations.lookup("error.error_message")->fill({{"message", "boom"}}));
    }
}

// A text that depends on a number takes the form each language uses for it: French counts zero as
// one, the other languages only one.
TEST(Catalogue, PluralTextsTakeTheFormOfTheirLanguage) {
    // French 0 takes the singular while Spanish 0 takes the plural. Italian -1 takes the plural,
    // so the sign counts and not just the distance from zero.
    const struct {
        AppLocale locale;
        qint64 count;
        const char* text;
    } cases[] = {
        {AppLocale::en, 0, "0 changes"},      {AppLocale::en, 1, "1 change"},
        {AppLocale::en, 2, "2 changes"},      {AppLocale::de, 1, "1 Änderung"},
        {AppLocale::de, 12, "12 Änderungen"}, {AppLocale::fr, 0, "0 modification"},
        {AppLocale::fr, 1, "1 modification"}, {AppLocale::fr, 2, "2 modifications"},
        {AppLocale::es, 0, "0 cambios"},      {AppLocale::it, 1, "1 modifica"},
        {AppLocale::it, -1, "-1 modifiche"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(translationsFor(c.locale).auditLog().changesCount(c.count),
                  QString::fromUtf8(c.text))
            << languageCode(c.locale).toStdString();
    }
}

}  // namespace
}  // namespace drevik::i18n
