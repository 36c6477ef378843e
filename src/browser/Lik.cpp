/*
 * Shows the frame-score sheet of one match. The constructor places panels, labels and flags at
 * fixed pixel positions and fills in the texts. It loads the three flags one after another through
 * the single ADODataSet1, checks the frame count against the result, and then hands a
 * FrameSheetPicture to the scroll area. The picture paints only the rows that cross the exposed
 * area, using filled rectangles for outlines and backgrounds and grouping its texts by font and
 * colour. Wheel events on the scroll area's viewport are caught by the window's event filter,
 * added up into whole notches and turned into fixed scroll-bar steps.
 */
#include "browser/Lik.h"

#include "browser/DataLabel.h"
#include "core/ResultParsers.h"
#include "core/ShownText.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"
#include "widgets/ShownText.h"

#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QWheelEvent>

namespace {

using widgets::ColorFromSetting;

const QColor kPanel1Fill = ColorFromSetting(16775408);
const QColor kPanel2Fill = ColorFromSetting(15794160);
const QColor kPanel3Fill = ColorFromSetting(16118015);
const QColor kPanel4Fill = ColorFromSetting(14020607);
const QColor kNumberFill = ColorFromSetting(55295);
const QColor kMaroon(128, 0, 0);
const QColor kTeal(0, 128, 128);

constexpr int kFlagWidth = 25;
constexpr int kFlagHeight = 18;

// setFamilies tries these names in order, so the text falls back to a similar sans face where
// Arial is not installed.
QStringList ArialFamilies()
{
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
            QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
}

// The Window colour with autoFillBackground paints the fill behind every child of the panel.
QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& fill)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, fill);
    panel->setPalette(palette);
    return panel;
}

// Callers give only the horizontal alignment, because vertical centring is always added. The size
// is set in pixels to match the pixel geometry of the panels.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment align,
                  const QColor& color, bool bold, int pixelSize)
{
    QLabel* label =
        browser::DataLabel(parent, name, geometry, align | Qt::AlignVCenter, color, bold);
    QFont font = label->font();
    font.setFamilies(ArialFamilies());
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

// Each flag box is 25×18 and centres its picture, which LoadFlag sets later.
QLabel* MakeFlag(QWidget* parent, const char* name, QPoint at)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(at.x(), at.y(), kFlagWidth, kFlagHeight);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

// A sunken line of one pixel's width as the style draws a horizontal or vertical line frame,
// in filled rectangles: the style strokes two polylines, at many times the cost.
class SunkenLine : public QFrame
{
  public:
    using QFrame::QFrame;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        // initFrom copies the widget's palette, so the dark and light colours follow the widget's
        // style.
        QStyleOption option;
        option.initFrom(this);
        const QColor dark = option.palette.color(QPalette::Dark);
        const QColor light = option.palette.color(QPalette::Light);
        QPainter p(this);
        const int w = width();
        const int h = height();
        // The light line stops a pixel short of the far end, as the stroke's last point is
        // not drawn.
        if (frameShape() == QFrame::HLine) {
            // With Bevel1's height of 2, y is 0: the dark line is row 0 and the light line is row
            // 1, 441 pixels wide.
            const int y = h / 2 - 1;
            p.fillRect(QRect(0, y, w, 1), dark);
            p.fillRect(QRect(0, y + 1, w - 1, 1), light);
        } else {
            // With Bevel3's width of 2, x is 0. Column 0 is dark along the full height, and column
            // 1 is dark at its top pixel, then light for h-2 rows (rows 1 to 34 of 36).
            const int x = w / 2 - 1;
            p.fillRect(QRect(x, 0, 1, h), dark);
            p.fillRect(QRect(x + 1, 0, 1, 1), dark);
            p.fillRect(QRect(x + 1, 1, 1, h - 2), light);
        }
    }
};

// paintEvent reads only the frame shape, which selects the horizontal or the vertical drawing.
QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& geometry, QFrame::Shape shape)
{
    auto* bevel = new SunkenLine(parent);
    bevel->setObjectName(name);
    bevel->setFrameShape(shape);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

} // namespace

// ADODataSet1 takes the address of ADOConnection1, so the header must declare the connection
// before the data set, because members initialise in declaration order.
TLikForm::TLikForm(services::Services& owner, const QString& frameScoreList,
                   const QString& player1Name, const QString& player2Name, const QString& tourName,
                   const QString& result, const QString& roundName, const QString& date)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ADOConnection1(owner.MainConnection()), ADODataSet1(&ADOConnection1), m_main(owner)
{
    setObjectName("LikForm");
    CreateControls();
    setWindowTitle(m_main.Text(124));
    setWindowIcon(platform::Resources::Icon("trayico"));

    widgets::SetShownText(p1Label, player1Name);
    widgets::SetShownText(p2Label, player2Name);
    widgets::SetShownText(tLabel, tourName);
    widgets::SetShownText(rLabel, result);
    widgets::SetShownText(RoundLabel, roundName);
    widgets::SetShownText(DateLabel, date);

    // Each LoadFlag opens and closes the same data set, so these calls must run one at a time.
    LoadFlag(Image1, core::PlayerCountryQuery(player1Name), "country_p");
    LoadFlag(Image2, core::PlayerCountryQuery(player2Name), "country_p");
    LoadFlag(Image3, core::TourCountryQuery(tourName), "country_t");

    // The frame count is the number of ", " separators plus one, so "a, b, c" gives 3. A mismatch
    // with the result only shows an error box, and the window is still built.
    const int frames = int(frameScoreList.count(QStringLiteral(", "))) + 1;
    if (core::CountFramesPlayed(result) != frames)
        dialogs::ShowError(m_main.Window(), QStringLiteral("Error"), QStringLiteral("Error"));

    const services::MainWindowState& state = m_main.State();
    // The picture gets its win and lose colours and its DPI step from the main window's state.
    Image = new browser::FrameSheetPicture(core::FrameSheetRows(frameScoreList), state.DpiStep,
                                           ColorFromSetting(state.WinCol),
                                           ColorFromSetting(state.LoseCol));
    // The scroll area takes ownership of the picture and scrolls over its fixed size.
    ScrollBox1->setWidget(Image);
    dialogs::CenterOnScreen(this);
}

void TLikForm::CreateControls()
{
    setFixedSize(kClientWidth, kClientHeight);

    Panel1 = MakePanel(this, "Panel1", QRect(0, 0, 442, 44), kPanel1Fill);
    Image3 = MakeFlag(Panel1, "Image3", QPoint(10, 13));
    // tLabel spans nearly all of Panel1 (x 8 to 433) and is created after the flag, so it lies
    // over it.
    tLabel =
        MakeLabel(Panel1, "tLabel", QRect(8, 0, 425, 44), Qt::AlignHCenter, Qt::blue, false, 15);
    // The flag stays in front of a long name's first letters.
    Image3->raise();

    Panel2 = MakePanel(this, "Panel2", QRect(0, 46, 220, 36), kPanel2Fill);
    Image1 = MakeFlag(Panel2, "Image1", QPoint(8, 9));
    p1Label = MakeLabel(Panel2, "p1Label", QRect(40, 0, 176, 36), Qt::AlignLeft, kMaroon, true, 13);

    Panel3 = MakePanel(this, "Panel3", QRect(222, 46, 220, 36), kPanel3Fill);
    // 220 - 8 - 25 = 187, which gives the right flag the same 8-pixel margin from Panel3's right
    // edge that Image1 has on the left.
    Image2 = MakeFlag(Panel3, "Image2", QPoint(220 - 8 - kFlagWidth, 9));
    p2Label = MakeLabel(Panel3, "p2Label", QRect(4, 0, 176, 36), Qt::AlignRight, kMaroon, true, 13);

    Panel4 = MakePanel(this, "Panel4", QRect(0, 84, 442, 33), kPanel4Fill);
    RoundLabel =
        MakeLabel(Panel4, "RoundLabel", QRect(8, 0, 150, 33), Qt::AlignLeft, kTeal, false, 12);
    rLabel =
        MakeLabel(Panel4, "rLabel", QRect(160, 0, 122, 33), Qt::AlignHCenter, Qt::red, true, 13);
    DateLabel =
        MakeLabel(Panel4, "DateLabel", QRect(284, 0, 150, 33), Qt::AlignRight, kTeal, false, 12);

    // The bevels fill the gaps between the panels. Panel1 ends at y 44 and Panel2 starts at 46.
    // Bevel3 covers x 220 to 222 between Panel2 and Panel3. Bevel4 is the single row at 117,
    // between Panel4 (84 + 33) and the scroll area at 118.
    Bevel1 = MakeBevel(this, "Bevel1", QRect(0, 44, 442, 2), QFrame::HLine);
    Bevel2 = MakeBevel(this, "Bevel2", QRect(0, 82, 442, 2), QFrame::HLine);
    Bevel3 = MakeBevel(this, "Bevel3", QRect(220, 46, 2, 36), QFrame::VLine);
    Bevel4 = MakeBevel(this, "Bevel4", QRect(0, 117, 442, 1), QFrame::HLine);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setGeometry(0, 118, kClientWidth, kClientHeight - 118);
    // The filter on the viewport lets eventFilter take wheel events before the scroll area scrolls
    // by itself.
    ScrollBox1->viewport()->installEventFilter(this);
}

// The query's named field holds the text that LoadFlagImage turns into the picture. The data set
// is closed again so that the next LoadFlag can open it.
void TLikForm::LoadFlag(QLabel* image, const core::SqlQuery& query, const char* field)
{
    db::OpenQuery(ADODataSet1, query);
    m_main.LoadFlagImage(image, ADODataSet1.FieldByName(QLatin1String(field)).AsString());
    ADODataSet1.Close();
}

namespace browser {

// m_geometry reads m_rows.size() after the move, so the header must declare m_rows before
// m_geometry.
FrameSheetPicture::FrameSheetPicture(std::vector<core::FrameSheetRow> rows, int dpiStep,
                                     const QColor& winColor, const QColor& loseColor,
                                     QWidget* parent)
    : QWidget(parent), m_rows(std::move(rows)), m_geometry{int(m_rows.size()), dpiStep},
      m_winColor(winColor), m_loseColor(loseColor)
{
    setObjectName("Image");
    // Qt does not clear the background first, so Draw must cover every exposed pixel: the rows'
    // rectangles or white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont face = font();
    face.setFamilies(ArialFamilies());
    face.setPixelSize(12);
    setFont(face);
    setFixedSize(m_geometry.Width(), m_geometry.Height());
}

void FrameSheetPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // event->rect() is the exposed part in picture coordinates, so scrolling repaints only the
    // rows that come into view.
    Draw(painter, event->rect());
}

void FrameSheetPicture::Draw(QPainter& p, const QRect& area) const
{
    const core::FrameSheetGeometry& g = m_geometry;
    QFont plain = font();
    plain.setBold(false);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plainMetrics(plain);
    const QFontMetrics boldMetrics(bold);
    const int pitch = g.RowPitch();
    // With a pitch of 20 and an area top of 45, first is 45/20 - 1 = 1, which is one row before
    // the row at the top, and qMax keeps it from going below 0. With no rows, last is -1, every
    // row loop is skipped and no black block is filled.
    const int first = qMax(0, area.top() / pitch - 1);
    const int last = qMin(int(m_rows.size()) - 1, area.bottom() / pitch);
    // drawText at a point takes a baseline, so this adds the font's ascent to the row's text top.
    // That matches the top of the boxes that textBox gives with AlignTop.
    auto baseline = [](int frame, const core::FrameSheetGeometry& sheet, const QFontMetrics& m) {
        return sheet.RowTop(frame) + core::FrameSheetGeometry::TextTop + m.ascent();
    };

    // Each row and its number box have a one-pixel black outline, the row's one pixel taller
    // than its pitch, so neighbours share a line. Filled rectangles draw the same pixels as
    // stroked ones at a fraction of the cost; the outlines of all rows are one rectangle.
    const QRect rows(0, g.RowTop(first), g.Width(), g.RowTop(last) + pitch + 1 - g.RowTop(first));
    // The white fill is needed only where the exposed area reaches past the drawn rows, for
    // example below the last frame.
    if (!rows.contains(area))
        p.fillRect(area, Qt::white);
    if (first <= last)
        p.fillRect(rows, Qt::black);
    constexpr int number = core::FrameSheetGeometry::NumberWidth;
    for (int k = first; k <= last; ++k) {
        const int y = g.RowTop(k);
        // The fills are inset so that one-pixel black lines stay around them. Row k+1's top line
        // is row k's bottom line. With a NumberWidth of 30, the number box covers x 1 to 28, x 29
        // stays black, and the row fill starts at x 30 and ends one pixel short of the right edge.
        p.fillRect(QRect(1, y + 1, number - 2, pitch - 1), kNumberFill);
        p.fillRect(QRect(number, y + 1, g.Width() - number - 1, pitch - 1),
                   m_rows[std::size_t(k)].Player1Won ? m_winColor : m_loseColor);
    }
    p.setPen(Qt::black);

    // The texts by font and colour: a change of font costs more than a line of text. Texts
    // placed by their right edge or centre are laid out once, by the painter.
    auto textBox = [&g, pitch](int frame, int left, int right) {
        // Each box is one pitch tall from the row's text top. Its width is right - left, so a box
        // from 0 to 2·c is centred on c.
        return QRect(left, g.RowTop(frame) + core::FrameSheetGeometry::TextTop, right - left,
                     pitch);
    };
    // TextDontClip lets a text run past its box instead of being cut at the box edge.
    constexpr int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    auto drawItem = [&](int frame, const core::FrameSheetRow& row, const QFontMetrics& m) {
        // The item is cut to the sheet's width. Player 1's frames are drawn from Player1Left at a
        // computed baseline. Player 2's frames are laid out by the painter against Player2Right.
        const QString item = core::CutToWidth(row.Item, g.Width());
        if (row.Player1Won)
            p.drawText(core::FrameSheetGeometry::Player1Left, baseline(frame, g, m), item);
        else
            p.drawText(textBox(frame, 0, g.Player2Right()), Qt::AlignRight | flags, item);
    };
    // Three passes keep font and pen changes to two. Pass one draws the numbers and ordinary items
    // in plain black. Pass two draws the items of maximum frames in bold red. Pass three draws the
    // scores in blue, still in the bold font.
    p.setFont(plain);
    for (int k = first; k <= last; ++k) {
        const core::FrameSheetRow& row = m_rows[std::size_t(k)];
        // The numbers are 1-based, so row 0 shows "1.". They are centred on NumberCentre.
        p.drawText(textBox(k, 0, 2 * core::FrameSheetGeometry::NumberCentre),
                   Qt::AlignHCenter | flags, QString::number(k + 1) + QLatin1Char('.'));
        if (!row.Maximum)
            drawItem(k, row, plainMetrics);
    }
    p.setFont(bold);
    p.setPen(Qt::red);
    for (int k = first; k <= last; ++k) {
        const core::FrameSheetRow& row = m_rows[std::size_t(k)];
        if (row.Maximum)
            drawItem(k, row, boldMetrics);
    }
    p.setPen(Qt::blue);
    for (int k = first; k <= last; ++k) {
        const core::FrameSheetRow& row = m_rows[std::size_t(k)];
        // Each score is centred on ScoreCentre as the running frames, for example "3-2".
        p.drawText(textBox(k, 0, 2 * g.ScoreCentre()), Qt::AlignHCenter | flags,
                   QString::number(row.Frames1) + QLatin1Char('-') + QString::number(row.Frames2));
    }
}

} // namespace browser

void TLikForm::ScrollBox1MouseWheelDown()
{
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    // The scroll bar clamps the value to its range, so a step past either end stops there.
    bar->setValue(bar->value() + kWheelStep);
}

void TLikForm::ScrollBox1MouseWheelUp()
{
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() - kWheelStep);
}

bool TLikForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        // A fine-grained wheel adds up to whole notches.
        m_wheelRest += static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int notches = m_wheelRest / 120;
        m_wheelRest -= notches * 120;
        for (int i = 0; i < notches; ++i)
            ScrollBox1MouseWheelUp();
        for (int i = 0; i > notches; --i)
            ScrollBox1MouseWheelDown();
        // Consuming the event keeps the scroll area from scrolling a second time by its own step.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
