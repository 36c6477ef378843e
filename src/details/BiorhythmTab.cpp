/*
 * Builds the biorhythm tab: a bold caption, the shared biorhythm panel for the player's birth
 * date, and a label that holds a picture of the current year with one coloured cell per day. The
 * panel's Drawn signal repaints the year picture, and the constructor also draws it once, so the
 * picture always follows the panel's birth date. The picture is painted off screen into a pixmap,
 * which then replaces the label's pixmap. All sizes and offsets grow with the owner's DpiStep.
 */
#include "details/BiorhythmTab.h"

#include "platform/Clock.h"
#include "services/Services.h"

#include <QLabel>
#include <QPainter>

namespace details {

namespace {

constexpr int kCaptionText = 348;
constexpr int kFirstMonthText = 455;

} // namespace

// The panel gets the owner's AlgBio setting, the same one BiorhythmCalendar passes to
// BiorhythmYear, so the panel and the calendar use one algorithm.
BiorhythmPanel::BiorhythmPanel(const services::Services& owner, const QString& birthDate,
                               QWidget* parent)
    : widgets::BiorhythmPanel(birthDate, owner.State().AlgBio, owner.State().LanguageTable, parent)
{
}

// --- the tab ---

BiorhythmTab::BiorhythmTab(const services::Services& owner, const QString& birthDate,
                           QWidget* parent)
    : QWidget(parent), m_owner(owner)
{
    setObjectName("BiorhythmTab");
    BioLabel = new QLabel(owner.Text(kCaptionText) + QLatin1Char(':'), this);
    BioLabel->setObjectName("BioLabel");
    QFont bold = BioLabel->font();
    bold.setBold(true);
    BioLabel->setFont(bold);
    BioLabel->move(4, 4);
    BioLabel->adjustSize();

    BioImage = new QLabel(this);
    BioImage->setObjectName("BioImage");
    const int s = owner.State().DpiStep;
    // The picture grows with DpiStep: at step 0 it is 336 by 331 pixels, at step 1 it is 404 by
    // 398.
    BioImage->setGeometry(332, 20, 336 + 68 * s, 331 + 67 * s);
    // A white pixmap fills the area until a calendar is drawn. It stays when the birth date gives
    // no date, for example "N/A".
    QPixmap blank(BioImage->size());
    blank.fill(Qt::white);
    BioImage->setPixmap(blank);

    Panel = new BiorhythmPanel(owner, birthDate, this);
    Panel->move(4, 20);
    // The signal is connected before the first draw, so every later redraw of the panel also
    // repaints the calendar.
    connect(Panel, &BiorhythmPanel::Drawn, this, &BiorhythmTab::BiorhythmCalendar);
    BiorhythmCalendar();

    // The minimum size keeps the whole picture on the tab with a 4-pixel margin to the right and
    // below.
    setMinimumSize(BioImage->geometry().right() + 4, BioImage->geometry().bottom() + 4);
}

// The current calendar year, one row per month and one cell per day, coloured red by the
// physical, green by the emotional and blue by the intellectual value.
void BiorhythmTab::BiorhythmCalendar()
{
    const std::optional<QDate>& birth = Panel->Birth();
    // Without a birth date the label keeps the picture it already shows.
    if (!birth)
        return;
    const int s = m_owner.State().DpiStep;
    const int year = platform::Clock::Today().year();
    // days holds one entry per day of the year in date order. The loop below walks it with k in
    // that order.
    const std::vector<core::BiorhythmValues> days =
        core::BiorhythmYear(*birth, year, m_owner.State().AlgBio);

    QPixmap picture(BioImage->size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // The rectangle is shrunk by one pixel so its right and bottom lines fall inside the pixmap.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::blue);
    QFont yearFont = painter.font();
    yearFont.setPixelSize(9 + s);
    painter.setFont(yearFont);
    painter.drawText(QRect(2, 2, 60, 20), Qt::AlignLeft | Qt::AlignTop, QString::number(year));

    // Month names in the room left of the cells, however wide the language writes them.
    QFont monthFont = painter.font();
    monthFont.setPointSize(8);
    QStringList months;
    for (int m = 0; m < 12; ++m)
        months << m_owner.Text(kFirstMonthText + m);
    // At step 0 there are 20 pixels for the names. The font drops one point at a time from 8 until
    // the widest name fits. At 5 points it is used even if a name is still wider.
    const int room = 4 * s + 20;
    while (monthFont.pointSize() > 5) {
        const QFontMetrics metrics(monthFont);
        int widest = 0;
        for (const QString& name : months)
            widest = std::max(widest, metrics.horizontalAdvance(name));
        if (widest <= room)
            break;
        monthFont.setPointSize(monthFont.pointSize() - 1);
    }
    QFont dayFont = painter.font();
    dayFont.setPixelSize(7 + s);
    dayFont.setStretch(QFont::Condensed); // two digits in a cell's width

    // At step 0 each day cell is 10 pixels wide and 25 high.
    const int columnWidth = 2 * s + 10;
    const int rowHeight = 5 * s + 25;
    int k = 0;
    for (int m = 0; m < 12; ++m) {
        painter.setFont(monthFont);
        painter.setPen(Qt::black);
        painter.drawText(QRect(2 * s + 2, rowHeight * m + 7 * s + 24, room + 2, rowHeight - 4),
                         Qt::AlignLeft | Qt::AlignTop, months[m]);
        const int length = QDate(year, m + 1, 1).daysInMonth();
        // k is not reset per month, so days[k] is the k-th day of the year. days must hold at
        // least as many entries as the year has days.
        for (int j = 0; j < length; ++j, ++k) {
            // Day numbers are written only while drawing January: its 31 columns cover every day
            // number, once above and once below the grid.
            if (m == 0) {
                painter.setFont(dayFont);
                painter.setPen(Qt::black);
                const QString number = QString::number(j + 1);
                const int centre = 8 * s + columnWidth * j + 28;
                // At step 0 the numbers stand at y 10, above the first row, and at y 320, where
                // December's row ends (25 * 11 + 20 + 25).
                for (int y : {2 * s + 10, 67 * s + 320})
                    painter.drawText(QRect(centre - 8, y, 16, dayFont.pixelSize() + 3),
                                     Qt::AlignHCenter | Qt::AlignTop, number);
            }
            const std::array<int, 3> rgb = core::BiorhythmColor(days[k]);
            // At step 0 January 1 starts at (23, 20). December 31 (j = 30) ends at x 333, inside
            // the 336-pixel picture.
            const QPoint topLeft(columnWidth * j + 6 * s + 23, rowHeight * m + 6 * s + 20);
            painter.fillRect(QRect(topLeft, QSize(columnWidth, rowHeight)),
                             QColor(rgb[0], rgb[1], rgb[2]));
        }
    }
    // The painter is ended before the pixmap is handed to the label, so all painting is finished
    // first.
    painter.end();
    BioImage->setPixmap(picture);
}

} // namespace details
