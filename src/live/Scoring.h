#pragma once

#include "live/MatchFileForm.h"

#include <QColor>

class QPainter;

// The live-score lines of one match as the web server publishes them, one line per row,
// coloured by the kind of line. Lives for the whole run, hidden until the main window or the
// today window loads a match into it.
class TScoringForm : public live::MatchFileForm
{
    Q_OBJECT
  public:
    explicit TScoringForm(services::Services& owner);

    // Loads the live-score lines of the main window's current match (fromToday false) or of
    // the today window's match.
    void LoadScoring(bool fromToday);

    // What a cell of the grid looks like.
    struct CellStyle
    {
        bool Bold;
        QColor Text;
        QColor Fill;
    };
    CellStyle GridCellStyle(int row, bool selected) const;

  protected:
    void PrepareGrid() override;
    int FillGrid(const QStringList& lines, bool swapped) override;

  private:
    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool selected) const;
};
