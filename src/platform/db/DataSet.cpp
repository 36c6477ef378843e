/*
 * Reads a SQLite query result into a compact in-memory table and serves it through a cursor and
 * Field views, or streams it row by row through RowReader. Open builds a Statement, ReadColumns
 * sets the names, kinds and a lower-case name index, and AppendRow stores each row as fixed-size
 * Cells in m_cells, with text and blob bytes appended to the single m_texts buffer that cells
 * address by offset and length. The static ValueOf, IntegerOf, BooleanOf, StringOf and TextOf read
 * a cell against whatever base its offset counts from, so stored cells (base m_texts) and
 * RowReader's live cells (base the statement's own bytes, offset 0) convert alike. Cursor methods
 * move m_row and the Bof/Eof flags, and Close resets all record state; Open begins with Close.
 * Texts, RepeatedTexts and RowReader::Text reuse strings already made instead of decoding every
 * cell.
 */
#include "platform/db/DataSet.h"

#include "platform/FormatSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"

#include <QLocale>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace db {

// The long texts kept last. One that comes again (a tournament's name in each of its matches,
// a player's in each of his) is kept once: a name of a megabyte would otherwise take a
// gigabyte in one player's list. Short texts are kept as they come.
class RecentLongTexts
{
  public:
    // Shorter texts are never looked up or remembered, so short names cost no comparison at all.
    static constexpr int kLeast = 256; // bytes

    // Where an equal text stands in `texts`, or -1.
    qsizetype Find(const QByteArray& texts, const char* data, int length) const
    {
        // A linear search over the eight slots; a slot never filled has length -1, so it cannot
        // match. Offsets stay valid because m_texts only grows while one Open reads its rows.
        for (const Kept& kept : m_kept) {
            if (kept.length == length &&
                std::memcmp(texts.constData() + kept.offset, data, std::size_t(length)) == 0)
                return kept.offset;
        }
        return -1;
    }

    void Add(qsizetype offset, int length)
    {
        // A ring: the ninth Add overwrites the first, so only the eight most recent distinct long
        // texts can be found, and a text that recurs after eight others is stored again.
        m_kept[m_next] = {offset, length};
        m_next = (m_next + 1) % m_kept.size();
    }

  private:
    struct Kept
    {
        qsizetype offset = 0;
        int length = -1;
    };
    std::array<Kept, 8> m_kept;
    std::size_t m_next = 0;
};

namespace {

// Reads exactly `count` characters as a decimal number, e.g. "0412" gives 412; any non-digit gives
// -1, which the QDate and QTime validity checks then reject.
int Digits(const char* p, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

// "YYYY-MM-DD", optionally followed by " HH:MM" or " HH:MM:SS" (or 'T' for the blank), as
// numbers: checking a date costs less than making one.
bool ParseIsoParts(const char* p, std::uint32_t length, IsoParts& parts)
{
    // Length 10 is a date alone, 16 adds minutes and 19 adds seconds; fractions of a second or
    // zone suffixes fail, and such a text stays plain text.
    if (length != 10 && length != 16 && length != 19)
        return false;
    if (p[4] != '-' || p[7] != '-')
        return false;
    // A -1 from Digits makes isValid fail, so no separate digit check is needed.
    parts = {Digits(p, 4), Digits(p + 5, 2), Digits(p + 8, 2), 0, 0, 0};
    if (!QDate::isValid(parts.year, parts.month, parts.day))
        return false;
    if (length > 10) {
        // A 16-byte text has no second colon, so position 16 is checked only at length 19.
        if ((p[10] != ' ' && p[10] != 'T') || p[13] != ':' || (length == 19 && p[16] != ':'))
            return false;
        parts.hour = Digits(p + 11, 2);
        parts.minute = Digits(p + 14, 2);
        // A value without seconds reads as second 0.
        parts.second = length == 19 ? Digits(p + 17, 2) : 0;
        if (!QTime::isValid(parts.hour, parts.minute, parts.second))
            return false;
    }
    return true;
}

// The QDate and QTime are built only after the parts passed their checks; a date alone gives
// midnight.
bool ParseIsoDateTime(const char* p, std::uint32_t length, QDate& date, QTime& time)
{
    IsoParts parts;
    if (!ParseIsoParts(p, length, parts))
        return false;
    date = QDate(parts.year, parts.month, parts.day);
    time = QTime(parts.hour, parts.minute, parts.second);
    return true;
}

// "dd.mm.yyyy" straight from the digits of "YYYY-MM-DD", which ParseIsoDateTime has checked:
// formatting through the calendar costs more than the rest of a match-list row.
QString DateText(const char* iso)
{
    // The caller must pass text already checked as YYYY-MM-DD: bytes 8-9 become the day, 5-6 the
    // month and 0-3 the year, with the program's date separator between them.
    const QChar separator = platform::FormatSettings::DateSeparator();
    QString text(10, Qt::Uninitialized);
    QChar* out = text.data();
    const char* const day = iso + 8;
    const char* const month = iso + 5;
    const char* const year = iso;
    for (const QChar c :
         {QChar(day[0]), QChar(day[1]), separator, QChar(month[0]), QChar(month[1]), separator,
          QChar(year[0]), QChar(year[1]), QChar(year[2]), QChar(year[3])})
        *out++ = c;
    return text;
}

// How a known text stands beside the UTF-8 of a record in SQLite's NOCASE order (only A to Z
// fold): Unknown from the first character beyond ASCII on, and for texts that differ only in
// case, whose order the query leaves open.
enum class Order { Before, Same, After, Unknown };

Order AsciiOrder(QStringView known, std::string_view text)
{
    // Only the common length is compared character by character; the sizes settle the rest.
    const qsizetype length = std::min(known.size(), qsizetype(text.size()));
    // Most often the texts are the same.
    qsizetype same = 0;
    // Fast path over an identical ASCII prefix; a byte of 0x80 or more stops it so the loop below
    // can return Unknown.
    while (same < length &&
           known[same].unicode() == static_cast<unsigned char>(text[std::size_t(same)]) &&
           known[same].unicode() < 0x80)
        ++same;
    // Every character equal and the sizes equal: the texts are identical.
    if (same == length && known.size() == qsizetype(text.size()))
        return Order::Same;
    bool exact = true;
    for (qsizetype i = same; i < length; ++i) {
        char16_t k = known[i].unicode();
        auto t = static_cast<unsigned char>(text[std::size_t(i)]);
        // Past the common prefix, any non-ASCII character leaves the order to the caller, which
        // decodes and compares the strings.
        if (k >= 0x80 || t >= 0x80)
            return Order::Unknown;
        if (k == t)
            continue;
        exact = false;
        // Only A to Z fold, as in NOCASE; e.g. 'B' against 'a' compares 'b' with 'a' and gives
        // After.
        if (k >= 'A' && k <= 'Z')
            k += 'a' - 'A';
        if (t >= 'A' && t <= 'Z')
            t += 'a' - 'A';
        if (k != t)
            return k < t ? Order::Before : Order::After;
    }
    // One text is a case-folded prefix of the other: the shorter sorts first.
    if (known.size() != qsizetype(text.size()))
        return known.size() < qsizetype(text.size()) ? Order::Before : Order::After;
    // Same length and equal when folded but different in case: Unknown, so the caller compares
    // exactly.
    return exact ? Order::Same : Order::Unknown;
}

// Wraps a value in single quotes for the error messages below.
QString Quoted(const QString& text)
{
    return '\'' + text + '\'';
}

// The message CheckActive throws for any cursor call on a closed set.
const char* const kClosed = "Cannot perform this operation on a closed dataset.";

} // namespace

// --- Field ---------------------------------------------------------------------------

Field::Field(const DataSet* dataSet, int column) : m_dataSet(dataSet), m_column(column) {}

// An empty string when the column is beyond the names, as after Close cleared them while the Field
// was still held.
QString Field::FieldName() const
{
    return m_column < m_dataSet->m_names.size() ? m_dataSet->m_names[m_column] : QString();
}

// True for a NULL cell and also when the set is closed or has no current record, since ValueCell
// gives nullptr in each case.
bool Field::IsNull() const
{
    return !m_dataSet->ValueCell(m_column);
}

QVariant Field::Value() const
{
    return DataSet::ValueOf(m_dataSet->m_kinds[m_column], m_dataSet->ValueCell(m_column),
                            m_dataSet->m_texts.constData());
}

QString Field::AsString() const
{
    return m_dataSet->CellString(m_column, m_dataSet->ValueCell(m_column));
}

int Field::AsInteger() const
{
    return DataSet::IntegerOf(m_dataSet->ValueCell(m_column), m_dataSet->m_texts.constData());
}

double Field::AsFloat() const
{
    const DataSet::Cell* cell = m_dataSet->ValueCell(m_column);
    if (!cell)
        return 0;
    // Integers and floats convert directly; only text goes through parsing.
    if (cell->type == DataSet::CellType::Integer)
        return static_cast<double>(cell->integer);
    if (cell->type == DataSet::CellType::Float)
        return cell->real;
    const QString text = m_dataSet->CellText(*cell);
    // Text holds numbers as the program writes them: with its own decimal separator.
    const QChar separator = platform::FormatSettings::DecimalSeparator();
    QString number = text.trimmed();
    // With a separator other than '.', a text holding '.' is refused rather than misread: with ','
    // "1.5" throws while "1,5" gives 1.5.
    bool ok = separator == '.' || !number.contains('.');
    number.replace(separator, QChar('.'));
    // The C locale parses the same whatever the system locale, once the separator is '.'.
    const double value = ok ? QLocale::c().toDouble(number, &ok) : 0;
    // Unparsable text throws Error, blobs read as text included.
    if (!ok)
        throw Error(QStringLiteral("%1 is not a valid floating point value")
                        .arg(Quoted(text))
                        .toStdString());
    return value;
}

QDateTime Field::AsDateTime() const
{
    const DataSet::Cell* cell = m_dataSet->ValueCell(m_column);
    if (!cell)
        return QDateTime();
    QDate date;
    QTime time;
    // Only text cells in one of the ISO shapes convert; integer and float cells throw whatever the
    // column's kind, and a date alone gives midnight.
    if (cell->type == DataSet::CellType::Text &&
        ParseIsoDateTime(m_dataSet->m_texts.data() + cell->text.offset, cell->text.length, date,
                         time))
        return QDateTime(date, time);
    throw Error(
        QStringLiteral("%1 is not a valid date and time").arg(Quoted(AsString())).toStdString());
}

bool Field::AsBoolean() const
{
    return DataSet::BooleanOf(m_dataSet->ValueCell(m_column), m_dataSet->m_texts.constData());
}

// --- how a cell reads, wherever it is held ---------------------------------------------

QVariant DataSet::ValueOf(ColumnKind kind, const Cell* cell, const char* texts)
{
    // A null pointer and a NULL cell both give an invalid QVariant.
    if (!cell || cell->type == CellType::Null)
        return QVariant();
    // A Boolean column turns numbers into bool; other kinds keep the number's type.
    const bool boolean = kind == ColumnKind::Boolean;
    if (cell->type == CellType::Integer)
        return boolean ? QVariant(cell->integer != 0)
                       : QVariant(static_cast<qlonglong>(cell->integer));
    if (cell->type == CellType::Float)
        return boolean ? QVariant(cell->real != 0) : QVariant(cell->real);
    // Blobs come back as raw bytes and are never decoded.
    if (cell->type == CellType::Blob)
        return QVariant(QByteArray(texts + cell->text.offset, cell->text.length));
    QDate date;
    QTime time;
    // ISO-shaped text becomes a QDateTime only in Date or Untyped columns; in Plain and Boolean
    // columns it stays a string.
    if ((kind == ColumnKind::Date || kind == ColumnKind::Untyped) &&
        ParseIsoDateTime(texts + cell->text.offset, cell->text.length, date, time))
        return QVariant(QDateTime(date, time));
    return QVariant(TextOf(*cell, texts));
}

int DataSet::IntegerOf(const Cell* cell, const char* texts)
{
    if (!cell || cell->type == CellType::Null)
        return 0;
    if (cell->type == CellType::Integer)
        return static_cast<int>(cell->integer);
    if (cell->type == CellType::Float) // half to even, as the class library rounds
        return static_cast<int>(std::nearbyint(cell->real));
    const QString text = TextOf(*cell, texts);
    bool ok = false;
    // Surrounding blanks are allowed, but "12.0" or "abc" throws.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw Error(
            QStringLiteral("%1 is not a valid integer value").arg(Quoted(text)).toStdString());
    return value;
}

bool DataSet::BooleanOf(const Cell* cell, const char* texts)
{
    if (!cell || cell->type == CellType::Null)
        return false;
    if (cell->type == CellType::Integer)
        return cell->integer != 0;
    if (cell->type == CellType::Float)
        return cell->real != 0;
    // As the class library reads a text field: "True", "Yes" and the like.
    const char first = cell->text.length > 0 ? texts[cell->text.offset] : '\0';
    return first == 'T' || first == 't' || first == 'Y' || first == 'y';
}

QString DataSet::TextOf(const Cell& cell, const char* texts)
{
    // Most texts are plain ASCII, which Latin-1 decodes the same and faster.
    const char* text = texts + cell.text.offset;
    const std::uint32_t length = cell.text.length;
    std::uint32_t i = 0;
    // Eight bytes at a time through memcpy, with no alignment needed; any high bit in the word
    // means a non-ASCII byte and a UTF-8 decode.
    for (std::uint64_t word; i + 8 <= length; i += 8) {
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080u)
            return QString::fromUtf8(text, length);
    }
    // The tail shorter than eight bytes, one by one.
    for (; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return QString::fromUtf8(text, length);
    }
    // Every byte is below 0x80, where Latin-1 and UTF-8 decode alike.
    return QString::fromLatin1(text, length);
}

bool DataSet::DatePartsOf(ColumnKind kind, const Cell& cell, const char* texts, IsoParts& parts)
{
    // Only text cells of Date or Untyped columns can be dates.
    return cell.type == CellType::Text &&
           (kind == ColumnKind::Date || kind == ColumnKind::Untyped) &&
           ParseIsoParts(texts + cell.text.offset, cell.text.length, parts);
}

QString DataSet::StringOf(ColumnKind kind, const Cell* cell, const char* texts)
{
    if (!cell || cell->type == CellType::Null)
        return QString();
    const bool boolean = kind == ColumnKind::Boolean;
    // Numbers in other columns are formatted as numbers; only Boolean columns turn them into True
    // or False below.
    if (cell->type == CellType::Integer && !boolean)
        return QString::number(cell->integer);
    if (cell->type == CellType::Float && !boolean)
        return platform::FormatSettings::FormatFloat(cell->real);
    if (cell->type == CellType::Integer)
        return cell->integer != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (cell->type == CellType::Float)
        return cell->real != 0 ? QStringLiteral("True") : QStringLiteral("False");
    IsoParts parts;
    if (DatePartsOf(kind, *cell, texts, parts)) {
        // A midnight value prints as the date alone, so a date-only text and one ending in "
        // 00:00:00" read the same.
        if (parts.hour == 0 && parts.minute == 0 && parts.second == 0)
            return DateText(texts + cell->text.offset);
        // UTC: no time-zone look-up for a value that is only formatted.
        return platform::FormatSettings::FormatDateTime(
            QDateTime(QDate(parts.year, parts.month, parts.day),
                      QTime(parts.hour, parts.minute, parts.second), Qt::UTC));
    }
    // Other texts, and blobs too, are decoded as text here.
    return TextOf(*cell, texts);
}

// --- DataSet -------------------------------------------------------------------------

DataSet::DataSet(Connection* connection) : m_connection(connection) {}

void DataSet::SetConnection(Connection* connection)
{
    // Closes first, so no records outlive a change of connection.
    Close();
    m_connection = connection;
}

std::unique_ptr<DataSet> DataSet::Snapshot() const
{
    // The copy has no connection, so calling Open on it throws.
    auto copy = std::make_unique<DataSet>();
    copy->m_active = m_active;
    copy->m_columnCount = m_columnCount;
    copy->m_recordCount = m_recordCount;
    copy->m_names = m_names;
    copy->m_kinds = m_kinds;
    copy->m_index = m_index;
    // The Qt containers are implicitly shared, so the large cell and text buffers are not
    // duplicated; a later Close or Open here drops only this set's references.
    copy->m_cells = m_cells;
    copy->m_texts = m_texts;
    // The copy stands on its first record, not on this set's current one.
    if (m_active)
        copy->First();
    return copy;
}

void DataSet::Open()
{
    // Closing first means a failed Open leaves the set closed and empty.
    Close();
    if (!m_connection)
        throw Error("The data set has no connection.");
    Statement statement(*m_connection, CommandText(), Parameters());
    sqlite3_stmt* handle = statement.Handle();
    // Any throw while reading columns or stepping clears the partly read rows before it
    // propagates.
    try {
        ReadColumns(handle);
        int rows = 0;
        // Lives for this Open alone; the offsets it keeps point into this read's m_texts.
        RecentLongTexts longTexts;
        while (statement.Step()) {
            AppendRow(handle, longTexts);
            ++rows;
        }
        m_recordCount = rows;
    } catch (...) {
        Close();
        throw;
    }
    // The set turns active only after every row is read.
    m_active = true;
    // An empty result leaves m_row at -1 with both Bof and Eof true.
    m_row = m_recordCount > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_recordCount == 0;
}

void DataSet::ReadColumns(sqlite3_stmt* handle)
{
    const int columns = sqlite3_column_count(handle);
    // A statement without a result set, such as an UPDATE, is refused.
    if (columns == 0)
        throw Error("CommandText does not return a result set.");
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names.append(QString::fromUtf8(sqlite3_column_name(handle, c)));
    m_kinds = KindsOf(handle);
    // The names the set shows, its index and Field::FieldName all use JetFieldNames' result, not
    // the raw SQLite names.
    m_names = JetFieldNames(names);
    // Walking from the last column down, an earlier column's insert overwrites a later one with
    // the same lower-case name: two columns named "Name" at 1 and 3 map to 1.
    for (int c = columns; c-- > 0;) // the first of equal names wins
        m_index.insert(m_names[c].toLower(), c);
    m_columnCount = columns;
}

std::vector<DataSet::ColumnKind> DataSet::KindsOf(sqlite3_stmt* handle)
{
    const int columns = sqlite3_column_count(handle);
    std::vector<ColumnKind> kinds;
    kinds.reserve(std::size_t(columns));
    QStringList castTypes; // read once, when a column is an expression
    for (int c = 0; c < columns; ++c) {
        // A column taken straight from a table carries its declared type.
        if (const char* declared = sqlite3_column_decltype(handle, c)) {
            kinds.push_back(KindOfType(QByteArray(declared)));
            continue;
        }
        // The SQL text is parsed for casts only when a column first needs it.
        if (castTypes.isEmpty())
            castTypes = CastTypes(QString::fromUtf8(sqlite3_sql(handle)), columns);
        // An expression, whose text may still be a date, unless it is cast to a type.
        const QString& cast = castTypes[c];
        kinds.push_back(cast.isEmpty() ? ColumnKind::Untyped : KindOfType(cast.toUtf8()));
    }
    return kinds;
}

DataSet::ColumnKind DataSet::KindOfType(const QByteArray& declaredType)
{
    // Upper-cased, so the checks ignore case.
    const QByteArray declared = declaredType.toUpper();
    // Checked before the date test, so any type containing BOOL is Boolean.
    if (declared.contains("BOOL") || declared == "BIT" || declared == "YESNO")
        return ColumnKind::Boolean;
    // E.g. DATETIME and TIMESTAMP are Date columns.
    if (declared.contains("DATE") || declared.contains("TIME"))
        return ColumnKind::Date;
    // Plain columns never turn text into dates.
    return ColumnKind::Plain;
}

DataSet::Cell DataSet::CellOf(sqlite3_stmt* handle, int column, const char*& text)
{
    // One call into the statement per cell; each of sqlite3_column_type, _int64 and _text
    // would be one. The value is read at once, on the connection's own thread (the
    // connection holds no mutex, so the value needs none either).
    sqlite3_value* value = sqlite3_column_value(handle, column);
    Cell cell;
    // Zeroing the union leaves a NULL cell's bytes defined.
    cell.integer = 0;
    text = nullptr;
    const int type = sqlite3_value_type(value);
    switch (type) {
    case SQLITE_INTEGER:
        cell.type = CellType::Integer;
        cell.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        cell.type = CellType::Float;
        cell.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        cell.type = type == SQLITE_TEXT ? CellType::Text : CellType::Blob;
        // SQLite keeps this pointer valid only until the statement steps, resets or converts the
        // value, so the bytes must be copied or used first.
        text = type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(value))
                                   : static_cast<const char*>(sqlite3_value_blob(value));
        // Offset 0 against the live pointer; AppendRow rebases stored texts onto m_texts.
        cell.text.offset = 0;
        // Read after _text, so the count is of the UTF-8 form.
        cell.text.length = static_cast<std::uint32_t>(sqlite3_value_bytes(value));
        break;
    default:
        cell.type = CellType::Null;
        break;
    }
    return cell;
}

void DataSet::AppendRow(sqlite3_stmt* handle, RecentLongTexts& longTexts)
{
    for (int c = 0; c < m_columnCount; ++c) {
        const char* text = nullptr;
        Cell cell = CellOf(handle, c, text);
        if (cell.type == CellType::Text || cell.type == CellType::Blob) {
            const int length = int(cell.text.length);
            // Only long texts are looked up or remembered.
            const bool isLong = length >= RecentLongTexts::kLeast;
            const qsizetype kept = isLong ? longTexts.Find(m_texts, text, length) : -1;
            if (kept >= 0) {
                // A repeated long text points at the bytes stored the first time.
                cell.text.offset = static_cast<std::uint32_t>(kept);
            } else {
                // The offset is the buffer's end before the append; an empty text gets that offset
                // with length 0, and no bytes are added.
                cell.text.offset = static_cast<std::uint32_t>(m_texts.size());
                if (isLong)
                    longTexts.Add(m_texts.size(), length);
                if (length > 0)
                    m_texts.append(text, length);
            }
        }
        // Cells are appended column by column, so row r, column c sits at r * columns + c, as
        // CurrentCell computes.
        m_cells.push_back(cell);
    }
}

void DataSet::Close()
{
    // Everything but m_connection is reset; Fields still held then read NULL.
    m_active = false;
    m_columnCount = 0;
    m_recordCount = 0;
    m_row = -1;
    m_eof = true;
    m_bof = true;
    m_names.clear();
    m_kinds.clear();
    m_index.clear();
    m_cells.clear();
    m_texts.clear();
}

bool DataSet::Active() const
{
    return m_active;
}

void DataSet::CheckActive() const
{
    if (!m_active)
        throw Error(kClosed);
}

void DataSet::First()
{
    CheckActive();
    // An empty set leaves m_row at -1 with Eof true.
    m_row = m_recordCount > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_recordCount == 0;
}

void DataSet::Next()
{
    CheckActive();
    // On the last record only Eof changes: with three records, Next on the third sets Eof and
    // RecNo stays 3.
    if (m_row + 1 < m_recordCount) {
        ++m_row;
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void DataSet::Prior()
{
    CheckActive();
    // On the first record only Bof changes and the row stays.
    if (m_row > 0) {
        --m_row;
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void DataSet::Last()
{
    CheckActive();
    // Eof is true while the cursor stands on the last record; an empty set gets row -1 and both
    // flags.
    m_row = m_recordCount - 1;
    m_eof = true;
    m_bof = m_recordCount == 0;
}

bool DataSet::Eof() const
{
    return m_eof;
}

bool DataSet::Bof() const
{
    return m_bof;
}

int DataSet::RecordCount() const
{
    CheckActive();
    return m_recordCount;
}

int DataSet::RecNo() const
{
    // 0 when the set is empty or closed, since m_row is then -1.
    return m_row + 1;
}

void DataSet::SetRecNo(int recNo)
{
    CheckActive();
    // A record number runs from 1 to RecordCount.
    if (recNo < 1 || recNo > m_recordCount)
        throw Error("Record not found.");
    m_row = recNo - 1;
    m_bof = false;
    m_eof = false;
}

int DataSet::FieldCount() const
{
    return m_columnCount;
}

QStringList DataSet::FieldNames() const
{
    return m_names;
}

Field DataSet::Fields(int index) const
{
    if (index < 0 || index >= m_columnCount)
        throw Error(QStringLiteral("Field index %1 out of range.").arg(index).toStdString());
    return Field(this, index);
}

Field DataSet::FieldByName(const QString& name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(name).toStdString());
    return Field(this, index);
}

int DataSet::FieldIndex(const QString& name) const
{
    // The names are kept in lower case, as callers nearly always ask for them.
    const auto found = m_index.constFind(name);
    if (found != m_index.cend())
        return *found;
    const QString lower = name.toLower();
    // When the name was already lower case, the first lookup has failed for good; otherwise "Name"
    // is looked up again as "name".
    return lower == name ? -1 : m_index.value(lower, -1);
}

const DataSet::Cell* DataSet::CurrentCell(int column) const
{
    // Every out-of-range case gives nullptr, which readers treat as NULL.
    if (!m_active || m_row < 0 || column < 0 || column >= m_columnCount)
        return nullptr;
    // Row-major, matching the order AppendRow stores cells in.
    return &m_cells[static_cast<size_t>(m_row) * static_cast<size_t>(m_columnCount) +
                    static_cast<size_t>(column)];
}

const DataSet::Cell* DataSet::ValueCell(int column) const
{
    const Cell* cell = CurrentCell(column);
    return cell && cell->type != CellType::Null ? cell : nullptr;
}

bool DataSet::CellDateParts(int column, const Cell& cell, IsoParts& parts) const
{
    return DatePartsOf(m_kinds[column], cell, m_texts.constData(), parts);
}

QString DataSet::CellText(const Cell& cell) const
{
    return TextOf(cell, m_texts.constData());
}

QString DataSet::CellString(int column, const Cell* cell) const
{
    return StringOf(m_kinds[column], cell, m_texts.constData());
}

QStringList DataSet::Texts(const Field& field, const QStringList& known) const
{
    // With nothing known, this is plain Texts.
    if (known.isEmpty())
        return Texts(field);
    QStringList texts;
    // A Field of another set, or a bad column, gives an empty list.
    if (!m_active || field.m_dataSet != this || field.m_column < 0 ||
        field.m_column >= m_columnCount)
        return texts;
    texts.reserve(m_recordCount);
    const int column = field.m_column;
    const std::size_t columns = std::size_t(m_columnCount);
    // `next` only moves forward, so the walk is linear in records plus known strings.
    qsizetype next = 0; // the first known text not passed yet
    IsoParts parts;
    for (std::size_t i = std::size_t(column); i < std::size_t(m_cells.size()); i += columns) {
        const Cell& cell = m_cells[i];
        // Non-text cells and dates go through CellString as usual.
        if (cell.type != CellType::Text || CellDateParts(column, cell, parts)) {
            texts.append(CellString(column, &cell));
            continue;
        }
        const std::string_view utf8(m_texts.data() + cell.text.offset, cell.text.length);
        QString decoded;
        bool isDecoded = false;
        bool found = false;
        while (next < known.size() && !found) {
            Order order = AsciiOrder(known[next], utf8);
            // Past ASCII the cell is decoded once, however many known strings it is compared with.
            if (order == Order::Unknown) {
                if (!isDecoded) {
                    decoded = CellText(cell);
                    isDecoded = true;
                }
                // Equal apart from case, compare gives 0, which counts as After: the known string
                // is kept for a later record.
                order = known[next] == decoded ? Order::Same
                        : QString::compare(known[next], decoded, Qt::CaseInsensitive) < 0
                            ? Order::Before
                            : Order::After;
            }
            if (order == Order::Same) {
                // E.g. known "Ann", "Bob", "Cy" against records "Ann", "Bo", "Bob": "Ann" matches;
                // "Bo" is a prefix of "Bob", so After stops the walk and "Bo" is decoded; "Bob"
                // then matches.
                texts.append(known[next++]);
                found = true;
            } else if (order == Order::Before) {
                ++next; // no longer listed, or out of step: only an equal text counts
            } else {
                // The known string belongs to a later record: stop without consuming it.
                break;
            }
        }
        if (!found)
            texts.append(isDecoded ? decoded : CellText(cell));
    }
    return texts;
}

QStringList DataSet::Texts(const Field& field) const
{
    return ColumnTexts(field, false);
}

QStringList DataSet::RepeatedTexts(const Field& field) const
{
    return ColumnTexts(field, true);
}

QStringList DataSet::ColumnTexts(const Field& field, bool shareRepeated) const
{
    QStringList texts;
    if (!m_active || field.m_dataSet != this || field.m_column < 0 ||
        field.m_column >= m_columnCount)
        return texts;
    texts.reserve(m_recordCount);
    const int column = field.m_column;
    const std::size_t columns = std::size_t(m_columnCount);
    // Keys are views into m_texts, which this const call cannot change.
    std::unordered_map<std::string_view, QString> decoded;
    IsoParts parts;
    for (std::size_t i = std::size_t(column); i < std::size_t(m_cells.size()); i += columns) {
        const Cell& cell = m_cells[i];
        // Without sharing, every cell goes through CellString.
        if (!shareRepeated || cell.type != CellType::Text || CellDateParts(column, cell, parts)) {
            texts.append(CellString(column, &cell));
            continue;
        }
        const std::string_view utf8(m_texts.data() + cell.text.offset, cell.text.length);
        // try_emplace adds an empty string the first time a text is seen; only then is it decoded.
        auto [at, added] = decoded.try_emplace(utf8);
        if (added)
            at->second = CellText(cell);
        texts.append(at->second);
    }
    return texts;
}

// --- RowReader -----------------------------------------------------------------------

RowReader::RowReader(Connection& connection, const QString& jetSql, const QVariantList& params)
    : m_statement(std::make_unique<Statement>(connection, jetSql, params))
{
    sqlite3_stmt* handle = m_statement->Handle();
    const int columns = sqlite3_column_count(handle);
    if (columns == 0)
        throw Error("CommandText does not return a result set.");
    m_kinds = DataSet::KindsOf(handle);
    // One cache per column, since a text's string also depends on its column's kind.
    m_shared.resize(m_kinds.size());
}

RowReader::~RowReader() = default;

bool RowReader::Next()
{
    // After false, m_onRow stays false and every column reads NULL.
    m_onRow = m_statement->Step();
    return m_onRow;
}

DataSet::Cell RowReader::CellOf(int column, const char*& text) const
{
    // The range is checked before the row, so a bad column throws even without a current row.
    if (column < 0 || column >= FieldCount())
        throw Error(QStringLiteral("Field index %1 out of range.").arg(column).toStdString());
    // Before the first Next or after the last row, each column reads as a NULL cell.
    if (!m_onRow) {
        DataSet::Cell none;
        none.integer = 0;
        none.type = DataSet::CellType::Null;
        text = nullptr;
        return none;
    }
    return DataSet::CellOf(m_statement->Handle(), column, text);
}

QVariant RowReader::Value(int column) const
{
    const char* text = nullptr;
    const DataSet::Cell cell = CellOf(column, text);
    // The live cell's offset is 0, so its bytes at `text` serve as the base.
    return DataSet::ValueOf(m_kinds[std::size_t(column)], &cell, text);
}

int RowReader::Integer(int column) const
{
    const char* text = nullptr;
    const DataSet::Cell cell = CellOf(column, text);
    return DataSet::IntegerOf(&cell, text);
}

bool RowReader::Boolean(int column) const
{
    const char* text = nullptr;
    const DataSet::Cell cell = CellOf(column, text);
    return DataSet::BooleanOf(&cell, text);
}

QString RowReader::Text(int column)
{
    const char* text = nullptr;
    const DataSet::Cell cell = CellOf(column, text);
    const DataSet::ColumnKind kind = m_kinds[std::size_t(column)];
    // Numbers and blobs go straight to StringOf, without the cache.
    if (cell.type != DataSet::CellType::Text)
        return DataSet::StringOf(kind, &cell, text);
    // A text's string depends on its bytes and its column's kind alone (a date's too). Rows
    // in a row often hold the same text.
    SharedTexts& shared = m_shared[std::size_t(column)];
    const auto length = qsizetype(cell.text.length);
    // A null lastText means nothing is cached yet; matching the previous row's bytes skips hashing
    // through a run of equal texts.
    if (!shared.lastText.isNull() && shared.lastBytes.size() == length &&
        std::memcmp(shared.lastBytes.constData(), text, std::size_t(length)) == 0)
        return shared.lastText;
    // fromRawData wraps the live bytes for the lookup without copying them.
    auto found = shared.known.constFind(QByteArray::fromRawData(text, length));
    if (found == shared.known.cend())
        found = shared.known.insert(QByteArray(text, length), DataSet::StringOf(kind, &cell, text));
    // lastBytes shares the key's data instead of holding another copy.
    shared.lastBytes = found.key();
    shared.lastText = found.value();
    return shared.lastText;
}

} // namespace db
