#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/DialogKeys.h"

#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QTimer;
class QToolButton;

namespace services {
class Services;
}
namespace widgets {
class StringGrid;
}

// The ranking list: every ranked player with position, country and points, a search that
// jumps to a name, and a double click that shows the chosen player's view in the main window
// and closes the list. The list is read once, shortly after the window appeared.
class TRatingForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    explicit TRatingForm(services::Services& owner);
    ~TRatingForm() override;

    // The design's own area; the window grows from it only as far as larger fonts need.
    static constexpr int kClientWidth = 481;
    static constexpr int kClientHeight = 520;

    // --- controls ---
    QLabel* Image1;
    QFrame* Bevel1;
    QFrame* Bevel3;
    QLabel* Label1;
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    widgets::StringGrid* Grid;
    QTimer* Timer1;

    // --- data ---
    // The main window's connection: it has the schema read and the statements prepared.
    db::Connection& ADOConnection1;
    db::DataSet ADODataSet1;

    // --- handlers (a failing query throws) ---
    void FormShow();
    void Timer1Timer();
    void LoadRanking();
    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool selected);
    void GridDblClick();
    void Edit1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    void ConnectHandlers();
    void SetColumns();
    void PlaceControls();

    services::Services& m_main;
    QStringList m_names; // column 1 from row 1, for the search
    bool m_showHint = true;
    bool m_shown = false;
    int m_dpiStep = 0;
};
