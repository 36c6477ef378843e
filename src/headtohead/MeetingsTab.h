#pragma once

#include "widgets/StringGrid.h"

#include <QObject>
#include <QStringList>

class QFrame;
class QLabel;
class QPainter;

namespace services {
class Services;
}
namespace widgets {
class TBoard;
}

namespace headtohead {

// The meetings tab of the head-to-head window: every match of the pair as the main window's
// head-to-head view lists it, the Matches and Frames boards, and the frame-by-frame scores of
// the selected meeting. Its controls live on the tab's panel, which owns this object too.
//
//     auto* meetings = new MeetingsTab(ParentPanel2, main);
//     meetings->Fill(Panel1->text(), Panel2->text());
class MeetingsTab : public QObject
{
  public:
    MeetingsTab(QWidget* parentPanel2, services::Services& main);

    // Reads the pair's meetings from main.ShownMatches() and leaves that data set on the
    // record it was on; runs once. pair1 and pair2 are compared exactly with the names in
    // the rows.
    void Fill(const QString& pair1, const QString& pair2);

    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool selected) const;
    // Shows the selected meeting's frame list; a selection is never refused.
    void GridSelectCell(int col, int row, bool& canSelect);
    widgets::GridCellLook CellLook(int col, int row, bool selected) const;

    widgets::StringGrid* Grid;
    QFrame* FramesPanel;
    QLabel* FramesLabel;
    widgets::TBoard* MatchesBoard = nullptr; // made by Fill
    widgets::TBoard* FramesBoard = nullptr;
    // Per row, the frame-score list that the row's meeting keeps beside its cells.
    QStringList FrameScoreLists;

  private:
    services::Services& m_main;
    QWidget* m_panel;
    QString m_pair1;
    QString m_pair2;
};

} // namespace headtohead
