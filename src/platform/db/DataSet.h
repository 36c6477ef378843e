#pragma once

#include "platform/db/Error.h"
#include "platform/db/JetCommand.h"

#include <QDateTime>
#include <QByteArray>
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

namespace db {

class Connection;
class DataSet;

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
    int AsInteger() const;       // NULL gives 0; floats round half to even; bad text throws
    double AsFloat() const;      // NULL gives 0; text is read with the program's separator
    QDateTime AsDateTime() const; // NULL gives an invalid QDateTime
    bool AsBoolean() const;      // NULL gives false; numbers: non-zero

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
    int RecNo() const;      // 1-based, 0 when empty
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
    const Cell* CurrentCell(int column) const; // nullptr when there is no current record
    const Cell* ValueCell(int column) const;   // nullptr also for NULL
    bool CellDate(int column, const Cell& cell, QDate& date, QTime& time) const;
    bool CellDateParts(int column, const Cell& cell, IsoParts& parts) const;
    QStringList ColumnTexts(const Field& field, bool shareRepeated) const;
    QString CellText(const Cell& cell) const;
    QString CellString(int column, const Cell* cell) const; // AsString of a cell; null: NULL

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
    QList<Cell> m_cells;         // row by row
    QByteArray m_texts;          // UTF-8 of the text cells
};

} // namespace db
