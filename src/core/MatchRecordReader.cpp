#include "core/MatchRecordReader.h"

namespace core {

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

MatchRecord MatchRecordReader::Read() const
{
    MatchRecord record = ReadForCount();
    record.Player2Name = player2.AsString();
    record.DateG = date.AsString();
    record.RoundName = roundName.AsString();
    record.TourName = tourName.AsString();
    record.Stat1 = stat1.AsString();
    record.Stat2 = stat2.AsString();
    return record;
}

MatchRecord MatchRecordReader::ReadForCount() const
{
    MatchRecord record;
    record.Player1Name = player1.AsString();
    record.ResultG = result.AsString();
    record.RoundId = roundId.AsInteger();
    record.TourId = tourId.AsInteger();
    record.TourRank = tourRank.AsString();
    record.TourStartDate = tourStart.AsString();
    record.Odd1 = odd1.AsFloat();
    record.OddX = oddX.AsFloat();
    record.Odd2 = odd2.AsFloat();
    return record;
}

} // namespace core
