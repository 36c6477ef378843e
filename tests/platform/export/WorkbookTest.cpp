/*
 * Tests the spreadsheet writer. SmallBook builds a one-sheet model with a text that looks like a
 * formula, a number, a formatted title and two column settings. SaveAs writes it as an xlsx zip,
 * and ZipReader opens its parts so the tests can check the XML. Other tests cover the cut of
 * over-long texts, failures that must leave no file behind, and the cache folder's time-stamped
 * names and its removal of old workbooks.
 */
#include "platform/Workbook.h"
#include "platform/Clock.h"
#include "support/CacheFolder.h"
#include "support/FileSizeLimit.h"
#include "support/ZipReader.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::BorderLine;

platform::Workbook SmallBook()
{
    platform::Worksheet sheet;
    sheet.Name = QStringLiteral("Torvale");
    // Column A gets width 18 and no format. Column B gets no width but the text format "@", which
    // appears as a formatCode in the styles.
    sheet.Columns = {{18, QString()}, {std::nullopt, QStringLiteral("@")}};
    platform::Cell& formula = sheet.At(0, 0);
    formula.Value = QStringLiteral("=1+1");
    // Fills are 0xRRGGBB; the styles write them with an FF alpha in front, so this one becomes
    // FF00CED1.
    formula.Format.Fill = 0x00CED1;
    formula.Format.Bottom = BorderLine::Double;
    sheet.At(0, 1).Value = 2.5;
    platform::Cell& title = sheet.At(2, 0);
    title.Value = QStringLiteral("Ann Archer \u00e9");
    title.Format.Bold = true;
    title.Format.Align = platform::HorizontalAlign::Centre;
    // A black fill (0x000000) must still be written as a fill, as the FF000000 check below shows.
    title.Format.Fill = 0x000000;
    platform::Workbook book;
    book.Sheets.push_back(sheet);
    return book;
}

// Size of the saved SmallBook. As a file size limit, it leaves room for the finished file but not
// for the larger parts written on the way.
qint64 WrittenSize()
{
    QTemporaryDir dir;
    SmallBook().SaveAs(dir.filePath("book.xlsx"));
    return QFileInfo(dir.filePath("book.xlsx")).size();
}

TEST(Workbook, WritesTheModelAsAnXlsxFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    SmallBook().SaveAs(path);

    const testsupport::ZipReader zip(path);
    ASSERT_TRUE(zip.IsValid());
    // The folder holds only the workbook, so a save leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"book.xlsx"});
    EXPECT_TRUE(zip.Read("xl/workbook.xml").contains(R"(<sheet name="Torvale")"));

    const QByteArray sheet = zip.Read("xl/worksheets/sheet1.xml");
    EXPECT_FALSE(sheet.contains("<f>")) << "a text that starts with = must not become a formula";
    const QString sheetText = QString::fromUtf8(sheet);
    EXPECT_TRUE(sheetText.contains(QRegularExpression(R"(<c r="A1"[^>]* t="s">)")))
        << sheet.constData();
    EXPECT_TRUE(sheetText.contains(QRegularExpression(R"(<c r="B1"[^>]*><v>2.5</v>)")))
        << sheet.constData();
    // A width of 18 is written as 18.7109375 and marked as custom.
    EXPECT_TRUE(sheet.contains(R"(<col min="1" max="1" width="18.7109375" customWidth="1"/>)"))
        << sheet.constData();

    const QByteArray strings = zip.Read("xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("<t>=1+1</t>"));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>Ann Archer \u00e9</t>").toUtf8()));

    const QByteArray styles = zip.Read("xl/styles.xml");
    for (const char* part : {R"(<fgColor rgb="FF00CED1"/>)", R"(<fgColor rgb="FF000000"/>)",
                             R"(<bottom style="double">)", R"(formatCode="@")", "<b/>",
                             R"(<alignment horizontal="center"/>)"})
        EXPECT_TRUE(styles.contains(part)) << part;
}

TEST(Workbook, ATextLongerThanACellHoldsIsWrittenCut)
{
    // A cell holds at most 32767 UTF-16 units. In the third case, 32766 units plus the two-unit
    // character make 32768, so the whole character goes rather than half of it. In the fourth
    // case, 32765 plus two make exactly 32767, so only the trailing letter is cut.
    const QString clef = QStringLiteral("\U0001D11E"); // one character in two UTF-16 units
    struct Case
    {
        const char* what;
        QString text;
        QString written;
    };
    const Case cases[] = {
        {"as long as a cell holds", QString(32767, 'a'), QString(32767, 'a')},
        {"longer", QString(40000, 'b'), QString(32767, 'b')},
        {"a two-unit character across the end", QString(32766, 'c') + clef + "d",
         QString(32766, 'c')},
        {"a two-unit character at the end", QString(32765, 'e') + clef + "f",
         QString(32765, 'e') + clef},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("book.xlsx");
        platform::Workbook book = SmallBook();
        book.Sheets[0].At(5, 0).Value = c.text;
        ASSERT_NO_THROW(book.SaveAs(path)) << c.what;
        const QString strings =
            QString::fromUtf8(testsupport::ZipReader(path).Read("xl/sharedStrings.xml"));
        EXPECT_TRUE(strings.contains("<t>" + c.written + "</t>")) << c.what;
    }
}

TEST(Workbook, AFailureLeavesNoFile)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* what;
        std::function<void(platform::Workbook&)> spoil;
        QString path;
        // RLIM_INFINITY marks a case that sets no size limit.
        rlim_t fileSizeLimit = RLIM_INFINITY; // a full disk
    };
    const Case cases[] = {
        {"a sheet name Excel refuses",
         [](platform::Workbook& book) { book.Sheets[0].Name = QStringLiteral("a/b"); },
         dir.filePath("book.xlsx")},
        {"a folder that does not exist", [](platform::Workbook&) {},
         dir.filePath("missing/book.xlsx")},
        {"a full disk", [](platform::Workbook&) {}, dir.filePath("book.xlsx"), 2000},
        // Room for the finished workbook, but not for its larger parts on their way.
        {"a disk full a little later", [](platform::Workbook&) {}, dir.filePath("book.xlsx"),
         rlim_t(WrittenSize())},
    };
    for (const Case& c : cases) {
        platform::Workbook book = SmallBook();
        c.spoil(book);
        // The limit exists only around SaveAs and is reset before the folder is listed, so listing
        // and later cases run without it.
        std::optional<testsupport::FileSizeLimit> full;
        if (c.fileSizeLimit != RLIM_INFINITY)
            full.emplace(c.fileSizeLimit);
        EXPECT_THROW(book.SaveAs(c.path), platform::WorkbookError) << c.what;
        full.reset();
        // Whatever step failed, neither the workbook nor a partly written file stays.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << c.what;
    }
}

TEST(Workbook, CacheFolderNamesTheFileByTheTime)
{
    // Fixes the clock so the name is known in advance: the given prefix, then the date as yyyyMMdd
    // and the time as HHmmss.
    platform::Clock::SetNowForTesting(QDateTime(QDate(2025, 5, 15), QTime(9, 5, 7)));
    {
        testsupport::CacheFolder cache;
        const QString first = platform::SaveInCacheFolder(SmallBook(), "Torvale");
        // A second save in the same second gets -2 instead of overwriting the first.
        const QString second = platform::SaveInCacheFolder(SmallBook(), "Torvale");
        EXPECT_EQ(first, QDir(cache.Path()).filePath("Torvale-20250515-090507.xlsx"));
        EXPECT_EQ(second, QDir(cache.Path()).filePath("Torvale-20250515-090507-2.xlsx"));
        EXPECT_EQ(cache.Files().size(), 2);
    }
    {
        // A cache folder that cannot be used makes SaveInCacheFolder throw WorkbookError.
        testsupport::CacheFolder broken(true);
        EXPECT_THROW(platform::SaveInCacheFolder(SmallBook(), "Torvale"), platform::WorkbookError);
    }
    // Puts the real time back for later tests.
    platform::Clock::ResetForTesting();
}

TEST(Workbook, OnlyOurOwnWorkbooksOlderThanADayLeaveTheCacheFolder)
{
    // Three go: the files 25 and 48 hours old, and the 30-hour leftover of an interrupted write.
    // The 23-hour file stays, as do names without the time stamp, another prefix, a .txt ending
    // and an unrelated workbook.
    const struct
    {
        const char* name;
        int hoursOld;
        bool removed;
    } cases[] = {
        {"Torvale-20250101-090507.xlsx", 25, true},
        {"Torvale-20250101-090507-2.xlsx", 48, true},
        {"Torvale-20250101-090507.xlsx.aB3xYz", 30, true}, // a write cut short
        {"Torvale-20250102-090507.xlsx", 23, false},
        {"Torvale-notes.xlsx", 48, false},
        {"Other-20250101-090507.xlsx", 48, false},
        {"Torvale-20250101-090507.xlsx.txt", 48, false},
        {"report.xlsx", 48, false},
    };
    testsupport::CacheFolder cache;
    ASSERT_TRUE(QDir().mkpath(cache.Path()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList kept;
    for (const auto& c : cases) {
        QFile file(QDir(cache.Path()).filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
        // Sets the modification time back by the case's hours; the removal compares that age
        // against a day.
        ASSERT_TRUE(
            file.setFileTime(now.addSecs(-3600 * c.hoursOld), QFileDevice::FileModificationTime));
        if (!c.removed)
            kept << c.name;
    }
    EXPECT_EQ(platform::RemoveOldCacheWorkbooks("Torvale"), 3);
    // Sorted without case before the comparison with the folder's listing.
    kept.sort(Qt::CaseInsensitive);
    EXPECT_EQ(cache.Files(), kept);
}

} // namespace
