#pragma once

#include <QList>

namespace core {

// Whether the tournament view offers the draw pictures of its main draw (DrawButton)
// and of its qualifying rounds (QButton), from the round ids of its match list.
struct TourViewButtons
{
    bool DrawButton = false;
    bool QButton = false;

    static TourViewButtons FromRounds(int tourId, const QList<int>& roundIds);
};

} // namespace core
