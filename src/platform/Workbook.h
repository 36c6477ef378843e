#pragma once

#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace platform {

// A spreadsheet built whole in memory and then written as one .xlsx file. The export
// windows build it (a test reads what they built); SaveAs only writes it.

enum class BorderLine { None, Thin, Medium, Double };
enum class HorizontalAlign { General, Left, Centre, Right };

struct CellFormat
{
    std::optional<unsigned> Fill; // 0xRRGGBB, solid
    bool Bold = false;
    HorizontalAlign Align = HorizontalAlign::General;
    BorderLine Top = BorderLine::None;
    BorderLine Bottom = BorderLine::None;
    BorderLine Left = BorderLine::None;
    BorderLine Right = BorderLine::None;
    QString NumberFormat; // empty: General; "@": text

    bool operator==(const CellFormat&) const = default;
    bool operator<(const CellFormat& other) const;
};

struct Cell
{
    // A text is stored as a text whatever it holds: "=1+1" is no formula.
    std::variant<std::monostate, QString, double> Value;
    CellFormat Format;

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(Value); }
    QString Text() const; // the text, or the number as text; empty for an empty cell
};

struct Column
{
    std::optional<double> Width; // in characters of the default font
    QString NumberFormat;
};

struct Worksheet
{
    QString Name;
    std::vector<Column> Columns;         // index 0 is column A
    std::vector<std::vector<Cell>> Rows; // index 0 is row 1

    // The cell at a 0-based row and column, made (with the rows and cells before it) when
    // missing.
    Cell& At(int row, int col);
    // The cell, or an empty one when the sheet has none there.
    const Cell& At(int row, int col) const;
};

class WorkbookError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

struct Workbook
{
    std::vector<Worksheet> Sheets;

    // Writes the workbook to `path`, whole or not at all: it is written beside the target
    // under a temporary name and renamed when complete. An existing file at `path` is
    // replaced. A text longer than a cell holds (32,767 characters) is written cut to that.
    // Throws WorkbookError, leaving nothing behind.
    void SaveAs(const QString& path) const;
};

// The program's exports in the cache folder are "<kExportStem>-<time>.xlsx".
inline const QString kExportStem = QStringLiteral("Torvale");

// Writes the workbook into the user's cache folder as "<stem>-<yyyyMMdd-hhmmss>.xlsx"
// with the clock's local time (a "-2", "-3" ... follows the time when that name is taken)
// and returns the file's path. Throws WorkbookError when the folder cannot be made or
// the file not written.
QString SaveInCacheFolder(const Workbook& book, const QString& stem);

// Removes from the user's cache folder the workbooks that SaveInCacheFolder wrote with
// `stem` (and the parts of writes cut short) last changed more than a day ago; every other
// file stays. Returns how many went; a file that cannot be removed is left for next time.
int RemoveOldCacheWorkbooks(const QString& stem);

} // namespace platform
