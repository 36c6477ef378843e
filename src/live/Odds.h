#pragma once

#include "live/MatchFileForm.h"

#include <QColor>

namespace widgets {
struct GridCellLook;
}

// How the odds of one match moved before it was played: one row per recorded price with the
// local date and time and both players' odds, each player's best odds marked. Lives for the
// whole run, hidden until the main window or the today window loads a match into it.
class TOddsForm : public live::MatchFileForm
{
    Q_OBJECT
  public:
    explicit TOddsForm(services::Services& owner);

    // Loads the odds history of the main window's current match (fromToday false) or of the
    // today window's match.
    void LoadOdds(bool fromToday);

    // The grid rows of each player's best odds; -1 for none.
    int BestOddsRow1 = -1;
    int BestOddsRow2 = -1;

    static inline const QColor kHeaderFill{0, 206, 209};
    static inline const QColor kBestFill{135, 206, 250};

  protected:
    void PrepareGrid() override;
    int FillGrid(const QStringList& lines, bool swapped) override;

  private:
    widgets::GridCellLook GridCellLook(int col, int row, bool selected) const;
};
