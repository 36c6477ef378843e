/*
 * Turns the record a match-list data set stands on into a MatchRecord. The constructor looks every
 * field up once by name, so each later read only converts values. Read and ReadOrZero both go
 * through ReadWith, which has ReadCountedWith fill the fields used for counting and then adds the
 * strings used only for display. ReadForCount stops after the counted fields. The three public
 * reads differ only in how numbers are converted and in how many fields they fill.
 */
#include "core/MatchRecordReader.h"

#include "platform/db/Error.h"

namespace core {

// The fifteen lookups happen once here, so reading each record costs only the conversions.
MatchRecordReader::MatchRecordReader(const db::DataSet& list)
    : player1(list.FieldByName("player1.name_p")), player2(list.FieldByName("player2.name_p")),
      result(list.FieldByName("result_g")), date(list.FieldByName("date_g")),
      roundId(list.FieldByName("id_r_g")), roundName(list.FieldByName("name_r")),
      tourId(list.FieldByName("id_t")), tourName(list.FieldByName("name_t")),
      tourRank(list.FieldByName("rank_t")), tourStart(list.FieldByName("bdate_t")),
      odd1(list.FieldByName("odd1")), oddX(list.FieldByName("oddx")),
      odd2(list.FieldByName("odd2")), stat1(list.FieldByName("stat1_s")),
      stat2(list.FieldByName("stat2_s"))
{
}

namespace {

// These are plain functions rather than lambdas so that they fit the function-pointer parameters
// of ReadWith. A value that does not convert throws out of Read and ReadForCount.
int Integer(const db::Field& field)
{
    return field.AsInteger();
}

double Real(const db::Field& field)
{
    return field.AsFloat();
}

// Only db::Error is turned into 0; any other exception still leaves the read. This form is used
// for the round and tournament ids.
int IntegerOrZero(const db::Field& field)
{
    try {
        return field.AsInteger();
    } catch (const db::Error&) {
        return 0;
    }
}

// This does the same for the three odds, so a missing or unreadable odd becomes 0 instead of
// dropping the record.
double RealOrZero(const db::Field& field)
{
    try {
        return field.AsFloat();
    } catch (const db::Error&) {
        return 0;
    }
}

} // namespace

MatchRecord MatchRecordReader::Read() const
{
    return ReadWith(Integer, Real);
}

MatchRecord MatchRecordReader::ReadOrZero() const
{
    return ReadWith(IntegerOrZero, RealOrZero);
}

MatchRecord MatchRecordReader::ReadForCount() const
{
    return ReadCountedWith(Integer, Real);
}

// The two pointers choose strict or zero-on-error conversion for the five numeric fields. Every
// string field is read with AsString in both modes, so ReadOrZero changes nothing but the numbers.
MatchRecord MatchRecordReader::ReadWith(int (*integer)(const db::Field&),
                                        double (*real)(const db::Field&)) const
{
    MatchRecord record = ReadCountedWith(integer, real);
    record.Player2Name = player2.AsString();
    record.DateG = date.AsString();
    record.RoundName = roundName.AsString();
    record.TourName = tourName.AsString();
    record.Stat1 = stat1.AsString();
    record.Stat2 = stat2.AsString();
    return record;
}

// Player2Name, DateG, RoundName, TourName, Stat1 and Stat2 stay default-constructed here. Only
// ReadWith fills them.
MatchRecord MatchRecordReader::ReadCountedWith(int (*integer)(const db::Field&),
                                               double (*real)(const db::Field&)) const
{
    MatchRecord record;
    record.Player1Name = player1.AsString();
    record.ResultG = result.AsString();
    record.RoundId = integer(roundId);
    record.TourId = integer(tourId);
    record.TourRank = tourRank.AsString();
    record.TourStartDate = tourStart.AsString();
    record.Odd1 = real(odd1);
    record.OddX = real(oddX);
    record.Odd2 = real(odd2);
    return record;
}

} // namespace core
