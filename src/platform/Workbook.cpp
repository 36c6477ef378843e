/*
 * Turns the in-memory Workbook into an .xlsx file through libxlsxwriter. Writer adds each sheet's
 * column settings and cells, sharing one style entry per distinct CellFormat. SaveAs writes into a
 * temporary file beside the target, checks that every XML part parses to its end and is synced,
 * and only then renames it over the target. The cache-folder helpers name exports by stem and time
 * and remove those older than a day.
 */
#include "platform/Workbook.h"

#include "platform/Clock.h"
#include "platform/ZipReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <xlsxwriter.h>

#include <cstdio>
#include <map>
#include <tuple>
#include <unistd.h>

namespace platform {

namespace {

// Lists every field that operator== compares, in one fixed order, so Writer's map treats two
// formats as one key exactly when they are equal.
auto Key(const CellFormat& f)
{
    return std::tie(f.Fill, f.Bold, f.Align, f.Top, f.Bottom, f.Left, f.Right, f.NumberFormat);
}

// None, and any value outside the enum, gives no border.
uint8_t LxwBorder(BorderLine line)
{
    switch (line) {
    case BorderLine::Thin:
        return LXW_BORDER_THIN;
    case BorderLine::Medium:
        return LXW_BORDER_MEDIUM;
    case BorderLine::Double:
        return LXW_BORDER_DOUBLE;
    case BorderLine::None:
        break;
    }
    return LXW_BORDER_NONE;
}

uint8_t LxwAlign(HorizontalAlign align)
{
    switch (align) {
    case HorizontalAlign::Left:
        return LXW_ALIGN_LEFT;
    case HorizontalAlign::Centre:
        return LXW_ALIGN_CENTER;
    case HorizontalAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HorizontalAlign::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

// A cell holds at most this many characters; counted in UTF-16 units the text stays within
// that however a reader counts.
constexpr qsizetype kCellTextMax = 32767;

// Names come from update files and may be longer than a cell holds; the export still writes
// them, cut, rather than not at all. A character in two units is not split.
QString CutToCell(const QString& text)
{
    // Example: a text of 40,000 units whose unit at index 32,766 opens a surrogate pair keeps
    // 32,766 units, dropping that half together with its partner.
    if (text.size() <= kCellTextMax)
        return text;
    qsizetype size = kCellTextMax;
    if (text.at(size - 1).isHighSurrogate())
        --size;
    return text.left(size);
}

// One libxlsxwriter workbook being written to a file; closing it writes the file.
class Writer
{
  public:
    explicit Writer(const QString& path) : book(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!book)
            throw WorkbookError(QStringLiteral("Cannot create the workbook").toStdString());
    }
    ~Writer()
    {
        // Only reached with an open book when Close was not, as when Write throws; SaveAs's
        // temporary file then removes what this writes.
        if (book)
            workbook_close(book);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Write(const Worksheet& sheet)
    {
        lxw_worksheet* target = workbook_add_worksheet(book, Utf8(sheet.Name).constData());
        if (!target)
            Fail(QStringLiteral("Invalid sheet name '%1'").arg(sheet.Name));
        for (size_t col = 0; col < sheet.Columns.size(); ++col) {
            const Column& column = sheet.Columns[col];
            // Columns with neither a width nor a number format keep the sheet's defaults; a column
            // with only a format keeps the default width.
            if (!column.Width && column.NumberFormat.isEmpty())
                continue;
            CellFormat format;
            format.NumberFormat = column.NumberFormat;
            Check(worksheet_set_column(target, lxw_col_t(col), lxw_col_t(col),
                                       column.Width.value_or(LXW_DEF_COL_WIDTH), FormatOf(format)));
        }
        for (size_t row = 0; row < sheet.Rows.size(); ++row) {
            const auto& cells = sheet.Rows[row];
            for (size_t col = 0; col < cells.size(); ++col)
                WriteCell(target, lxw_row_t(row), lxw_col_t(col), cells[col]);
        }
    }

    void Close()
    {
        const lxw_error error = workbook_close(book);
        // Cleared before Check so that, when the close fails and throws, the destructor does not
        // close the book again.
        book = nullptr;
        Check(error);
    }

  private:
    static QByteArray Utf8(const QString& text) { return text.toUtf8(); }

    [[noreturn]] static void Fail(const QString& why) { throw WorkbookError(why.toStdString()); }

    static void Check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            Fail(QString::fromUtf8(lxw_strerror(error)));
    }

    void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Cell& cell)
    {
        // An empty cell is still written, as a blank, when it carries a format such as a border or
        // fill.
        if (cell.IsEmpty() && cell.Format == CellFormat())
            return;
        lxw_format* format = FormatOf(cell.Format);
        if (const auto* text = std::get_if<QString>(&cell.Value))
            Check(worksheet_write_string(sheet, row, col, Utf8(CutToCell(*text)).constData(),
                                         format));
        else if (const auto* number = std::get_if<double>(&cell.Value))
            Check(worksheet_write_number(sheet, row, col, *number, format));
        else
            Check(worksheet_write_blank(sheet, row, col, format));
    }

    // Equal formats share one entry of the workbook's style table.
    lxw_format* FormatOf(const CellFormat& wanted)
    {
        if (wanted == CellFormat())
            return nullptr;
        auto found = formats.find(wanted);
        if (found != formats.end())
            return found->second;
        lxw_format* format = workbook_add_format(book);
        if (!format)
            Fail(QStringLiteral("Out of memory"));
        // A fill above 0xFFFFFF is not a colour and leaves the cell unfilled.
        if (wanted.Fill && *wanted.Fill <= 0xFFFFFF) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            // 0 means "no colour" to libxlsxwriter; black has its own value.
            format_set_bg_color(format,
                                *wanted.Fill == 0 ? lxw_color_t(LXW_COLOR_BLACK) : *wanted.Fill);
        }
        if (wanted.Bold)
            format_set_bold(format);
        if (wanted.Align != HorizontalAlign::General)
            format_set_align(format, LxwAlign(wanted.Align));
        format_set_top(format, LxwBorder(wanted.Top));
        format_set_bottom(format, LxwBorder(wanted.Bottom));
        format_set_left(format, LxwBorder(wanted.Left));
        format_set_right(format, LxwBorder(wanted.Right));
        if (!wanted.NumberFormat.isEmpty())
            format_set_num_format(format, Utf8(wanted.NumberFormat).constData());
        formats.emplace(wanted, format);
        return format;
    }

    lxw_workbook* book;
    std::map<CellFormat, lxw_format*> formats;
};

// The writer does not see every failed write: its parts pass through temporary files whose
// buffered writes it never checks, so on a full disk it can close a "complete" workbook with
// parts cut short. The file is whole when every XML part of it reads to its end, and it is on
// the disk.
bool IsWholeOnDisk(const QString& path)
{
    const ZipReader zip(path);
    // A file that is not a readable zip, or that has no entries, counts as not whole.
    if (!zip.IsValid() || zip.Names().isEmpty())
        return false;
    for (const QString& name : zip.Names()) {
        if (!name.endsWith(QStringLiteral(".xml")) && !name.endsWith(QStringLiteral(".rels")))
            continue;
        QXmlStreamReader xml(zip.Read(name));
        while (!xml.atEnd())
            xml.readNext();
        // A part cut short ends in the middle of an element, which the reader reports as an error.
        if (xml.hasError())
            return false;
    }
    QFile file(path);
    // Opened for writing so that fsync can flush the file's data; success means the bytes are on
    // the disk, not only in caches.
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}

} // namespace

bool CellFormat::operator<(const CellFormat& other) const
{
    return Key(*this) < Key(other);
}

// Numbers use QString::number's default of six significant digits, so 1234567.0 gives
// "1.23457e+06".
QString Cell::Text() const
{
    if (const auto* text = std::get_if<QString>(&Value))
        return *text;
    if (const auto* number = std::get_if<double>(&Value))
        return QString::number(*number);
    return QString();
}

Cell& Worksheet::At(int row, int col)
{
    // Example: At(2, 3) on an empty sheet makes three rows and four cells in the third, leaving
    // the first two rows without cells.
    if (row >= int(Rows.size()))
        Rows.resize(row + 1);
    auto& cells = Rows[row];
    if (col >= int(cells.size()))
        cells.resize(col + 1);
    return cells[col];
}

const Cell& Worksheet::At(int row, int col) const
{
    // One shared empty cell serves every position outside the sheet, negative ones included, so
    // reads never grow it.
    static const Cell empty;
    if (row < 0 || row >= int(Rows.size()) || col < 0 || col >= int(Rows[row].size()))
        return empty;
    return Rows[row][col];
}

void Workbook::SaveAs(const QString& path) const
{
    const QFileInfo target(path);
    // Reserves a name beside the target; the writer opens it again by name.
    QTemporaryFile part(target.absolutePath() + QLatin1Char('/') + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open())
        throw WorkbookError(QStringLiteral("Cannot write in %1: %2")
                                .arg(target.absolutePath(), part.errorString())
                                .toStdString());
    // Closing keeps the file reserved while auto-removal stays on. Any throw before the rename
    // removes it when part goes out of scope, which happens after writer has closed.
    part.close();

    Writer writer(part.fileName());
    for (const Worksheet& sheet : Sheets)
        writer.Write(sheet);
    writer.Close();
    if (!IsWholeOnDisk(part.fileName()))
        throw WorkbookError(QStringLiteral("Cannot write the workbook %1: the disk may be full")
                                .arg(path)
                                .toStdString());

    // rename replaces an existing target in one step, so a reader sees either the old file or the
    // new one.
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw WorkbookError(
            QStringLiteral("Cannot rename the workbook to %1").arg(path).toStdString());
    // The temporary name no longer exists after the rename; auto-removal is turned off so nothing
    // is removed under that name.
    part.setAutoRemove(false);
}

QString SaveInCacheFolder(const Workbook& book, const QString& stem)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // An empty location, or a folder that cannot be made, throws before anything is written.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw WorkbookError(QStringLiteral("Cannot make the folder %1").arg(folder).toStdString());
    const QString base = QDir(folder).filePath(
        stem + QLatin1Char('-') + Clock::Now().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    QString path = base + QStringLiteral(".xlsx");
    // When the name for this second is taken, counts up from -2 until a free name is found.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("-%1.xlsx").arg(n);
    book.SaveAs(path);
    return path;
}

int RemoveOldCacheWorkbooks(const QString& stem)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        return 0;
    // Matches the stem, eight digits, six digits, an optional counter, and an optional
    // six-character suffix of a temporary part left by a write cut short; the stem is escaped so
    // its characters match literally.
    const QRegularExpression ours(QStringLiteral("^%1-\\d{8}-\\d{6}(-\\d+)?\\.xlsx(\\.\\w{6})?$")
                                      .arg(QRegularExpression::escape(stem)));
    // Modification times are compared with a moment one day back, so local clock changes do not
    // shift the limit.
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files)
        if (!file.isSymLink() && ours.match(file.fileName()).hasMatch() &&
            file.lastModified() < dayAgo && QFile::remove(file.absoluteFilePath()))
            ++removed;
    return removed;
}

} // namespace platform
