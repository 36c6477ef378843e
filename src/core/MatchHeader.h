#pragma once

#include <QString>

namespace core {

// The match whose odds and live-score files are fetched: read from a row of the main
// window's match list or from the today window's selected match. Ids stay texts because
// the file names are built from them as they stand.
struct MatchHeader
{
    QString Player1Id;
    QString Player2Id;
    QString Player1Name;
    QString Player2Name;
    QString TourId;
    QString RoundId;
    QString Player1Country;
    QString Player2Country;
    QString CentreText; // the result, or the today window's tournament entry
};

} // namespace core
