#pragma once

#include "core/FrameSheet.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QWidget>

#include <vector>

class QFrame;
class QLabel;
class QScrollArea;

namespace services {
class Services;
}

namespace browser {

// The frames of the sheet, one coloured line each; a line is painted when it comes into view.
class FrameSheetPicture : public QWidget
{
  public:
    FrameSheetPicture(std::vector<core::FrameSheetRow> rows, int dpiStep, const QColor& winColor,
                      const QColor& loseColor, QWidget* parent = nullptr);

    const std::vector<core::FrameSheetRow>& Rows() const { return m_rows; }
    // Paints the lines that cross `area` (picture coordinates).
    void Draw(QPainter& painter, const QRect& area) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<core::FrameSheetRow> m_rows;
    core::FrameSheetGeometry m_geometry;
    QColor m_winColor;
    QColor m_loseColor;
};

} // namespace browser

// The frame-score sheet of one match: a header with the tournament, the players and their
// flags, the round, the result and the date, and one coloured line per frame on the side of
// its winner with the running score. Built whole by the constructor; a list whose frames are
// not scores throws from it, and the window is not shown.
class TLikForm : public QDialog
{
    Q_OBJECT
  public:
    TLikForm(services::Services& owner, const QString& frameScoreList, const QString& player1Name,
             const QString& player2Name, const QString& tourName, const QString& result,
             const QString& roundName, const QString& date);

    static constexpr int kClientWidth = 442;
    static constexpr int kClientHeight = 499;
    static constexpr int kWheelStep = 42;

    // The frames as drawn on the picture.
    const std::vector<core::FrameSheetRow>& Rows() const { return Image->Rows(); }

    // --- controls ---
    QFrame* Panel1;
    QLabel* tLabel;
    QLabel* Image3;
    QFrame* Panel2;
    QLabel* p1Label;
    QLabel* Image1;
    QFrame* Panel3;
    QLabel* Image2;
    QLabel* p2Label;
    QFrame* Panel4;
    QLabel* RoundLabel;
    QLabel* rLabel;
    QLabel* DateLabel;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QFrame* Bevel3;
    QFrame* Bevel4;
    QScrollArea* ScrollBox1;
    browser::FrameSheetPicture* Image = nullptr;

    // --- data ---
    // The main window's connection: it has the schema read and the statements prepared.
    db::Connection& ADOConnection1;
    db::DataSet ADODataSet1;

    // --- handlers ---
    void ScrollBox1MouseWheelDown();
    void ScrollBox1MouseWheelUp();

    // The picture of the frames, as the window shows it.
    static QPixmap DrawFrames(const std::vector<core::FrameSheetRow>& rows, int dpiStep,
                              const QColor& winColor, const QColor& loseColor, const QFont& font);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void LoadFlag(QLabel* image, const core::SqlQuery& query, const char* field);

    services::Services& m_main;
    int m_wheelRest = 0;
};
