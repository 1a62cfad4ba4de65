/*
 * Checks CSV quoting twice: cell by cell through csvCell, then as a whole file that writeCsv puts
 * in a temporary directory and the test reads back as bytes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "exchange/CsvFile.h"
#include "screens/logs/LogParts.h"

using drevik::exchange::csvCell;
using drevik::exchange::writeCsv;

namespace {

// A cell a spreadsheet would run as a formula is written with a leading apostrophe and quoted;
// everything else keeps its characters, quoted only where CSV needs it.
TEST(CsvExport, FormulaCellsAreNeutralisedAndOthersKeptExactly) {
    struct Case {
        QString cell;
        QString written;
    };
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1+2", "\"'+1+2\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1:A2)", "\"'@SUM(A1:A2)\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"-", "\"'-\""},
        {"Route =1", "Route =1"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"<b>Bold</b> \u202Eevil \U0001F600", "<b>Bold</b> \u202Eevil \U0001F600"},
        {"", ""},
    };
    // The trace names the failing cell. A lone "-" counts as a formula start, while "Route =1"
    // does not, because its equals sign is not the first character.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        EXPECT_EQ(csvCell(c.cell).toStdString(), c.written.toStdString());
    }
}

TEST(CsvExport, TheFileCarriesEveryFieldNeutralised) {
    QTemporaryDir out;
    const QString path = out.filePath("log.csv");
    // No value means success, and the read below depends on it.
    ASSERT_EQ(writeCsv(path, {"Route", "User"}, {{"=cmd|' /C calc'!A0", "@ann"}, {"web", "bob"}}),
              std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Rows end in CR LF, the last one included, and a cell that needs no quoting stays bare.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(),
              "Route,User\r\n\"'=cmd|' /C calc'!A0\",\"'@ann\"\r\nweb,bob\r\n");
}

}  // namespace
