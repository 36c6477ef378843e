#pragma once

#include "platform/db/Error.h"
#include "platform/db/JetCommand.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Connection;
class DataSet;
class RecentLongTexts;
class Statement;

// The numbers of an ISO date and time in a text cell.
struct IsoParts
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A view on one column of the data set's current record: it reads whatever record the
// data set stands on when it is asked. With no current record every value is NULL.
class Field
{
  public:
    QString FieldName() const;
    bool IsNull() const;
    QVariant Value() const; // NULL: an invalid QVariant; dates: QDateTime; booleans: bool

    // NULL gives "", dates "dd.mm.yyyy" (with " hh:mm:ss" when not midnight), booleans
    // "True"/"False", floats with the program's decimal separator.
    QString AsString() const;
    int AsInteger() const;        // NULL gives 0; floats round half to even; bad text throws
    double AsFloat() const;       // NULL gives 0; text is read with the program's separator
    QDateTime AsDateTime() const; // NULL gives an invalid QDateTime
    bool AsBoolean() const;       // NULL gives false; numbers: non-zero

  private:
    friend class DataSet;
    Field(const DataSet* dataSet, int column);

    const DataSet* m_dataSet;
    int m_column;
};

// A static cursor: the whole result is read when the data set opens.
class DataSet : public JetCommand
{
  public:
    explicit DataSet(Connection* connection = nullptr);
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    void SetConnection(Connection* connection);
    // The records read, on their first record and without a connection: they stay as they
    // are when this data set is opened again or closed. They are shared, not copied.
    std::unique_ptr<DataSet> Snapshot() const;

    void Open(); // (re)runs the command and stands on the first record
    void Close();
    bool Active() const;

    void First(); // Bof
    void Next();  // on the last record: Eof, and stays on it
    void Prior(); // on the first record: Bof, and stays on it
    void Last();  // Eof, as in the class library
    bool Eof() const;
    bool Bof() const;

    int RecordCount() const;
    int RecNo() const;        // 1-based, 0 when empty
    void SetRecNo(int recNo); // throws when there is no such record

    int FieldCount() const;
    QStringList FieldNames() const;
    Field Fields(int index) const;
    Field FieldByName(const QString& name) const; // throws "Field 'x' not found"
    int FieldIndex(const QString& name) const;    // -1 when there is none

    // A column of every record, as Field::AsString gives it; the current record stays. For a
    // list of a few thousand names, without a walk through the records.
    QStringList Texts(const Field& field) const;
    // The same, where a text equal to one of `known` shares that string instead of being
    // decoded anew: a list read again mostly holds what it held. `known` is walked in step
    // with the records, so it should be in about their order (case ignored).
    QStringList Texts(const Field& field, const QStringList& known) const;
    // The same, where equal texts of the column share one string: a long list repeats a few
    // names, each decoded once.
    QStringList RepeatedTexts(const Field& field) const;

  private:
    friend class Field;
    friend class RowReader;

    enum class ColumnKind : std::uint8_t { Untyped, Plain, Boolean, Date };
    enum class CellType : std::uint8_t { Null, Integer, Float, Text, Blob };
    struct Cell
    {
        union {
            std::int64_t integer;
            double real;
            struct
            {
                std::uint32_t offset;
                std::uint32_t length;
            } text;
        };
        CellType type;
    };

    void CheckActive() const;
    // The names and kinds of a prepared statement's columns.
    void ReadColumns(sqlite3_stmt* statement);
    // Appends the statement's current row to the records.
    void AppendRow(sqlite3_stmt* statement, RecentLongTexts& longTexts);
    const Cell* CurrentCell(int column) const; // nullptr when there is no current record
    const Cell* ValueCell(int column) const;   // nullptr also for NULL
    bool CellDateParts(int column, const Cell& cell, IsoParts& parts) const;
    QStringList ColumnTexts(const Field& field, bool shareRepeated) const;
    QString CellText(const Cell& cell) const;
    QString CellString(int column, const Cell* cell) const; // AsString of a cell; null: NULL

    // The statement's columns' kinds by their declared types; an expression's by the type it
    // is cast to, if it is.
    static std::vector<ColumnKind> KindsOf(sqlite3_stmt* statement);
    static ColumnKind KindOfType(const QByteArray& declaredType);
    // One column of the statement's current row; a text's or blob's bytes are at `text`
    // (offset 0) while the row is current.
    static Cell CellOf(sqlite3_stmt* statement, int column, const char*& text);
    // How a cell reads, wherever it is held: `texts` is where its text's offset counts from.
    // Field::Value, AsInteger, AsBoolean and AsString; a null cell is NULL.
    static QVariant ValueOf(ColumnKind kind, const Cell* cell, const char* texts);
    static int IntegerOf(const Cell* cell, const char* texts);
    static bool BooleanOf(const Cell* cell, const char* texts);
    static QString StringOf(ColumnKind kind, const Cell* cell, const char* texts);
    static QString TextOf(const Cell& cell, const char* texts);
    static bool DatePartsOf(ColumnKind kind, const Cell& cell, const char* texts, IsoParts& parts);

    Connection* m_connection = nullptr;

    bool m_active = false;
    int m_columnCount = 0;
    int m_recordCount = 0;
    int m_row = -1;
    bool m_eof = true;
    bool m_bof = true;
    QStringList m_names;
    std::vector<ColumnKind> m_kinds;
    QHash<QString, int> m_index; // lower-case name -> column
    // Both grow by realloc, which moves large blocks without copying them: a long list
    // then touches its memory once rather than once per doubling.
    QList<Cell> m_cells; // row by row
    QByteArray m_texts;  // UTF-8 of the text cells
};

// A forward reading of a query's rows straight from SQLite, each read while it is the current
// one: for a long list that the caller turns into records of its own, which a DataSet would
// hold whole once more before. The columns read as the fields of a DataSet read theirs.
class RowReader
{
  public:
    // Runs the statement with params[i] bound to ":<i+1>"; throws db::Error.
    RowReader(Connection& connection, const QString& jetSql, const QVariantList& params = {});
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // To the next row, the first at the first call; false after the last.
    bool Next();
    int FieldCount() const { return int(m_kinds.size()); }

    // The current row's columns as Field::Value, AsInteger and AsBoolean read them; NULL
    // when there is no current row. A column out of range throws.
    QVariant Value(int column) const;
    int Integer(int column) const;
    bool Boolean(int column) const;
    // As Field::AsString, where equal texts of a column share one string: a long list repeats
    // a few names, each decoded once.
    QString Text(int column);

  private:
    DataSet::Cell CellOf(int column, const char*& text) const;

    std::unique_ptr<Statement> m_statement;
    std::vector<DataSet::ColumnKind> m_kinds;
    bool m_onRow = false;
    struct SharedTexts
    {
        QHash<QByteArray, QString> known;
        QByteArray lastBytes;
        QString lastText;
    };
    std::vector<SharedTexts> m_shared; // per column
};

} // namespace db
