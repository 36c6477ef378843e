#pragma once

#include <QString>

namespace core {

// rank_t of a tournament.
constexpr int WorldChampionshipCategory = 3;

// The fixed English name of a tournament category, "Error" for an unknown one.
QString TourRankName(int category);

} // namespace core
