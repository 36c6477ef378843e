#pragma once

#include "core/DrawLayout.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDialog>
#include <QImage>

class QKeyEvent;
class QFontMetrics;
class QPainter;
class QScrollArea;
class QTimer;

namespace services {
class Services;
}

// The draw picture of one tournament: the bracket of its main draw or of its qualifying
// rounds, from the played matches or, in today mode, from today's rows at their draw
// positions. It is drawn once, just after the window appeared; W saves it as Draw.bmp in the
// program folder.
class TGridForm : public QDialog
{
    Q_OBJECT
  public:
    // Opens the picture's records; a database failure throws and no window is made.
    TGridForm(services::Services& owner, int tourId, bool todayMode, bool qualifying);
    ~TGridForm() override;

    const int TourId;
    const bool TodayMode;
    const bool Qualifying;
    int DrawRoundCount = 0; // the main draw's columns

    // --- controls ---
    QScrollArea* ScrollBox1;
    QWidget* Image1; // the picture, painted where it shows
    QTimer* Timer1;

    // --- data ---
    // The main window's connection: it has the schema read and the statements prepared.
    db::Connection& ADOConnection1;
    db::DataSet ADODataSet1;

    // Where the picture's boxes stand, and the whole picture as Draw.bmp holds it.
    const core::DrawLayout::Picture& Layout() const { return m_layout; }
    QImage Picture() const;

    // --- handlers ---
    // Draws the picture; too few records close the window without a word.
    void Timer1Timer();
    bool FormKeyDown(QKeyEvent* event); // true when the key was handled here
    // Scrolls 42 pixels a step, down for positive steps.
    void ScrollBox1MouseWheel(int steps);
    // Writes the picture to Draw.bmp in the program folder, over an older one; throws when
    // the file cannot be written, and then leaves an older one as it was.
    void SaveDrawBitmap() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<core::DrawLayout::Record> ReadRecords();
    QFont PictureFont() const;
    // Paints the part `area` of the picture.
    void PaintPicture(QPainter& painter, const QRect& area) const;
    void DrawMatchBox(QPainter& painter, const QFontMetrics& metrics,
                      const core::DrawLayout::Box& box) const;

    services::Services& m_main;
    int m_dpiStep = 0;
    bool m_drawn = false;
    core::DrawLayout::Picture m_layout;
};
