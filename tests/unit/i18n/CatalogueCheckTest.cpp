// The build runs the catalogue check before compiling the catalogues; these cases feed it broken
// copies of the real catalogues and expect it to refuse them, naming the file and the key.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>

#include "CatalogueFiles.h"
#include "CoreApplication.h"

namespace drevik::i18n {
namespace {

using Json = nlohmann::ordered_json;

// The five real catalogues copied into a temporary directory, to be broken on purpose.
class CatalogueCopy {
public:
    // Creates the application object first, because check() later starts a child process. The
    // files are named by language code, so path("de") finds the German copy. A failed copy is
    // reported without stopping the test, since ASSERT_ macros cannot be used in a constructor.
    CatalogueCopy() {
        test::ensureCoreApplication();
        EXPECT_TRUE(m_directory.isValid());
        for (const AppLocale locale : kAppLocales) {
            EXPECT_TRUE(QFile::copy(QString::fromStdString(test::cataloguePath(locale)),
                                    path(languageCode(locale).toUtf8().constData())));
        }
    }

    QString path(const char* language) const {
        return m_directory.filePath(QString(language) + ".json");
    }

    // Parses the file, lets the callback change the tree and writes the whole tree back, so the
    // file is reformatted with an indent of 2 but keeps its key order. The file must still be
    // valid JSON, otherwise parse throws. A syntax error or a key defined twice cannot be
    // expressed in a tree; such cases go through replaceText instead.
    void edit(const char* language, const std::function<void(Json&)>& change) {
        Json catalogue = Json::parse(read(language).toStdString());
        change(catalogue);
        write(language, QString::fromStdString(catalogue.dump(2)));
    }

    // Works on the raw text and replaces every occurrence of the pattern. The contains check
    // catches a catalogue whose wording has changed; without it the replacement would do nothing
    // and the case would run on an unbroken file.
    void replaceText(const char* language, const QString& before, const QString& after) {
        QString text = read(language);
        EXPECT_TRUE(text.contains(before)) << before.toStdString();
        write(language, text.replace(before, after));
    }

    // Exit code and standard error of the check the build runs.
    std::pair<int, QString> check() const {
        QProcess process;
        // The check reads and writes UTF-8 whatever the locale; a locale the machine lacks would
        // only add the interpreter launcher's warnings to the standard error compared here.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(environment);
        // The arguments go to the process as a list, with no shell between, so a directory name
        // with spaces arrives whole. The check reads the copies because --catalogue-dir points it
        // at the temporary directory.
        process.start(QStringLiteral(DREVIK_PYTHON), {QStringLiteral(DREVIK_I18N_GENERATOR),
                                                      "--catalogue-dir", m_directory.path()});
        // waitForFinished gives false after 60 seconds, and also when the process could not be
        // started. The test carries on after that failure, so the exit code returned then says
        // nothing about the catalogues.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

private:
    QString read(const char* language) const {
        QFile file(path(language));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    // Truncating matters when the new text is shorter than the old one, whose tail would otherwise
    // stay at the end of the file. The method can be const because only the file on disk changes.
    void write(const char* language, const QString& text) const {
        QFile file(path(language));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // Deletes the directory with all its files on destruction, so nothing one copy breaks is seen
    // by the next.
    QTemporaryDir m_directory;
};

// The baseline for the broken cases: if an untouched copy were refused, their failures would prove
// nothing. Standard error must be empty too, so a mere warning also fails here.
TEST(CatalogueCheck, TheRealCataloguesPass) {
    const auto [exitCode, errors] = CatalogueCopy().check();
    EXPECT_EQ(exitCode, 0) << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
}

// The expected text is searched for inside standard error, so it may stop before the end of the
// message, as "fr.json: common.version_version: has a brace" does.
struct BrokenCase {
    const char* what;
    std::function<void(CatalogueCopy&)> breakIt;
    const char* expected;  // "<file>: <key>: <complaint>"
};

TEST(CatalogueCheck, BrokenCataloguesAreRefusedWithTheFileAndKeyNamed) {
    const std::vector<BrokenCase> cases = {
        {"invalid JSON",
         [](CatalogueCopy& c) { c.replaceText("de", "\"ok\": \"OK\",", "\"ok\": \"OK\",,"); },
         "de.json: invalid JSON at line 3"},
        {"missing key",
         [](CatalogueCopy& c) { c.edit("fr", [](Json& j) { j["common"].erase("ok"); }); },
         "fr.json: common.ok: missing"},
        {"missing nested key",
         [](CatalogueCopy& c) {
             c.edit("it", [](Json& j) {
                 j["status"]["notification"].erase("connection_lost_reconnecting");
             });
         },
         "it.json: status.notification.connection_lost_reconnecting: missing"},
        {"extra key",
         [](CatalogueCopy& c) { c.edit("es", [](Json& j) { j["common"]["okay"] = "Vale"; }); },
         "es.json: common.okay: not an English key"},
        {"a key the language must lack",
         [](CatalogueCopy& c) {
             c.edit("de", [](Json& j) { j["anonymisation_platform"]["status"] = "Status"; });
         },
         "de.json: anonymisation_platform.status: must not be defined in de"},
        {"renamed placeholder",
         [](CatalogueCopy& c) {
             // The text keeps exactly one placeholder, so comparing the number of placeholders
             // would not notice the change; the names have to be compared.
             c.edit("it", [](Json& j) {
                 j["authentication_settings"]["user_username_deleted"] = "Utente {user} eliminato";
             });
         },
         "it.json: authentication_settings.user_username_deleted: placeholders {user} differ"},
        {"dropped placeholder",
         [](CatalogueCopy& c) {
             c.edit("es", [](Json& j) { j["error"]["error_message"] = "Error"; });
         },
         "es.json: error.error_message: placeholders (none) differ from English {message}"},
        {"unclosed placeholder",
         [](CatalogueCopy& c) {
             c.edit("fr", [](Json& j) { j["common"]["version_version"] = "Version {version"; });
         },
         "fr.json: common.version_version: has a brace"},
        {"lost line break",
         [](CatalogueCopy& c) {
             c.edit("de", [](Json& j) {
                 j["invisible_access"]["kill_switch_mode_preserve_anonymity_wrapped"] =
                     "Kill-Switch";
             });
         },
         "de.json: invisible_access.kill_switch_mode_preserve_anonymity_wrapped: has 0 line "
         "breaks"},
        {"translated product word",
         [](CatalogueCopy& c) {
             c.edit("fr", [](Json& j) { j["no_translate"]["slave"] = "Esclave"; });
         },
         "fr.json: no_translate.slave: must read exactly as in English"},
        {"a number for a text",
         [](CatalogueCopy& c) { c.edit("it", [](Json& j) { j["common"]["ok"] = 1; }); },
         "it.json: common.ok: must be a text or a namespace"},
        {"key defined twice",
         [](CatalogueCopy& c) { c.replaceText("es", "\"yes\":", "\"ok\": \"Vale\",\n\"yes\":"); },
         "es.json: common.ok: defined twice"},
        {"new English key left untranslated",
         [](CatalogueCopy& c) { c.edit("en", [](Json& j) { j["app"]["help"] = "Help"; }); },
         "it.json: app.help: missing"},
        {"a plural form without its partner",
         [](CatalogueCopy& c) {
             // Only the "other" form goes, and the complaint names the "one" form that is left
             // behind.
             c.edit("en", [](Json& j) { j["audit_log"].erase("changes_count_other"); });
         },
         "en.json: audit_log.changes_count_one: a plural form without its partner"},
        {"a plural form without the number",
         [](CatalogueCopy& c) {
             // The wording reads well for 1, but the "one" form can serve other numbers: French
             // uses it for 0 as well. A text without {count} could not tell the two apart.
             c.edit("en", [](Json& j) { j["audit_log"]["services_count_one"] = "one service"; });
         },
         "en.json: audit_log.services_count_one: a plural form must show {count}"},
        {"a language with one plural form only",
         [](CatalogueCopy& c) {
             // English gets a complete pair, so it is in order itself. The other four languages
             // then get the "one" form alone, which draws the complaint about half a pair instead
             // of the plain "missing" of a key that was never translated.
             c.edit("en", [](Json& j) { j["audit_log"]["hops_count_one"] = "{count} hop"; });
             c.edit("en", [](Json& j) { j["audit_log"]["hops_count_other"] = "{count} hops"; });
             for (const char* language : {"de", "es", "fr", "it"}) {
                 c.edit(language, [](Json& j) { j["audit_log"]["hops_count_one"] = "{count}"; });
             }
         },
         "de.json: audit_log.hops_count_other: missing while the other plural form is defined"},
        {"file missing", [](CatalogueCopy& c) { EXPECT_TRUE(QFile::remove(c.path("it"))); },
         "it.json: catalogue file is missing"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the faults apart; with a shared one, the message of an
        // earlier case could satisfy a later one.
        CatalogueCopy copy;
        c.breakIt(copy);
        const auto [exitCode, errors] = copy.check();
        // Python also exits with 1 on an uncaught exception, so the exit code alone does not show
        // that the catalogue was refused on purpose. The message looked for below does.
        EXPECT_EQ(exitCode, 1);
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.expected)))
            << "expected \"" << c.expected << "\" in:\n"
            << errors.toStdString();
    }
}

}  // namespace
}  // namespace drevik::i18n
