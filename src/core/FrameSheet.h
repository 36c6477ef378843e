#pragma once

#include "core/SqlQuery.h"

#include <QString>

#include <vector>

namespace core {

// One line of the frame-score sheet.
struct FrameSheetRow
{
    QString Item;            // the frame as listed, breaks included
    bool Player1Won = false; // drawn at the left; equal points count for player 2
    bool Maximum = false;    // the item holds "147"
    int Frames1 = 0;         // the running score after this frame
    int Frames2 = 0;

    bool operator==(const FrameSheetRow&) const = default;
};

// The frames of a frame-score list ("(112) 112-0, 0-75 (75)"), one per item separated by
// ", ". An item whose score is not two numbers joined by "-" throws platform::ConvertError.
std::vector<FrameSheetRow> FrameSheetRows(const QString& frameScoreList);

// Where the sheet's picture puts things, at the screen step d (0 at 96 dpi).
struct FrameSheetGeometry
{
    int rows = 0;
    int d = 0;

    int RowPitch() const { return 20 + 4 * d; }
    int RowTop(int frame) const { return RowPitch() * frame; }
    // From 20 rows on, a vertical scroll bar needs room beside the picture.
    int Width() const { return (rows <= 19 ? 440 : 423) + 100 * d; }
    int Height() const { return RowPitch() * rows + 1; }
    int ScoreCentre() const { return 221 + 50 * d; }
    int Player2Right() const { return 415 + 94 * d; }
    static constexpr int Player1Left = 28;
    static constexpr int NumberWidth = 21;
    static constexpr int NumberCentre = 10;
    static constexpr int TextTop = 4; // below the row's top
};

// The country of the player with this name.
SqlQuery PlayerCountryQuery(const QString& playerName);
// The country of the tournament with this name: of its first edition when several share it.
SqlQuery TourCountryQuery(const QString& tourName);

} // namespace core
