#pragma once

#include <QString>

#include <array>

namespace core {

// How a pair of players chosen for the head-to-head view is taken.
namespace PairPick {

// The head-to-head view is shown only for two names, and two different ones.
bool Accepts(const QString& first, const QString& second);

// Adds the pair to the recent players, newest first. Both names are looked up before either
// goes in; then the first is inserted when it was absent and after it the second, so two new
// names end as entries 1 and 0, and a second name found only at the last place is pushed out
// by a new first one.
void AddToRecent(std::array<QString, 8>& players, const QString& first, const QString& second);

// The entry that becomes the top of a name list so that the pair's player at `index` shows
// with five names above him, or -1 when the list stays where it is. The first list (side 0)
// scrolls for an index above 11, the second (side 1) for an index above 12.
int TopEntry(int index, int side);

} // namespace PairPick

} // namespace core
