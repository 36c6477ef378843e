#pragma once

#include "core/PlayerMatches.h"
#include "widgets/StringGrid.h"

#include <QString>

class QFontMetrics;

namespace services {
class Services;
}

// The painters of the head-to-head window's grids of one player's record. Each turns a cell
// into the look the grid paints, reading the colour settings when the grid repaints; the
// look is apart from the painting so that a test can read it.
namespace headtohead {

// Grids of core::PlayerListRow rows (ten newest matches, editions, country, categories):
// round names on their round colours, the reference player's name on the win colour as
// winner and on the loss colour as loser (whatever the score), the tournament on its
// category's colour and the date on white or, for a tournament's start date, light grey.
// The category digit and the date-kind letter that end those cells are never shown.
class PlayerListPainter
{
  public:
    PlayerListPainter(const services::Services& main, QString referenceName);

    widgets::GridCellLook Look(const widgets::StringGrid& grid, int col, int row,
                               bool selected) const;
    // The grid paints its cells with a copy of this painter from now on.
    void Attach(widgets::StringGrid& grid) const;

  private:
    const services::Services* m_main;
    QString m_reference;
};

// Puts the matches, newest first, into rows 0 to `rows` - 1 of a grid of PlayerListRow rows;
// the rows beyond the matches are emptied. The grid keeps its row count.
void ShowPlayerList(widgets::StringGrid& grid, const core::PlayerMatchList& matches, int rows);

// The titles grid: a header row, then the tournament on its category's colour (the digit
// that ends its cell not shown) and its country's flag before the country code.
class TitlesPainter
{
  public:
    explicit TitlesPainter(const services::Services& main);

    widgets::GridCellLook Look(const widgets::StringGrid& grid, int col, int row,
                               bool selected) const;
    void Attach(widgets::StringGrid& grid) const;

  private:
    const services::Services* m_main;
};

// The World Championship record: season names on gold, results on their round's colour, a
// won final in bold white on crimson, every text centred in its column.
class ChampionshipPainter
{
  public:
    explicit ChampionshipPainter(const services::Services& main);

    // `metrics` of the grid's font (bold for a won final, see IsWon).
    widgets::GridCellLook Look(const widgets::StringGrid& grid, int col, int row, bool selected,
                               const QFontMetrics& metrics) const;
    static bool IsWon(const QString& text);
    void Attach(widgets::StringGrid& grid) const;

  private:
    const services::Services* m_main;
};

} // namespace headtohead
