/*
 * Shows one tournament's draw as a scrollable picture. The constructor opens the query; a
 * single-shot timer started when the window is first shown reads the rows, builds the layout once
 * with DrawLayout::Build and sizes the picture widget. The picture widget paints only its exposed
 * part through PaintPicture, and Picture reuses PaintPicture to render the whole picture for the
 * BMP file. Escape closes the window and W saves the picture. Wheel turns over the viewport are
 * caught by the event filter and scroll by a fixed step.
 */
#include "details/Grid.h"

#include "core/ShownText.h"
#include "platform/ProgramDir.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"
#include "widgets/ShownText.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <stdexcept>

namespace DrawLayout = core::DrawLayout;
using dialogs::Guarded;

namespace {

constexpr int kClientWidth = 687;
constexpr int kClientHeight = 454;
constexpr int kFirstTick = 10; // ms after the window appeared
constexpr int kNameRoom = 108;
constexpr int kResultLeft = 112; // of the first result column, from a box's x
constexpr int kResultPitch = 12;
constexpr int kWheelStep = 42;
constexpr int kQualifyingText = 264; // "qualifying rounds"
const QColor kFrameGreen(0, 128, 0);

// The pixels of a framed rectangle from (x1, y1) to (x2, y2), x2 and y2 outside it.
QRect Frame(int x1, int y1, int x2, int y2)
{
    // QRect built from two points includes both corners, so 1 is taken off x2 and y2. For example,
    // Frame(0, 0, 10, 5) is 10 pixels wide and 5 high.
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

// The picture's area: it paints the part of the picture that is exposed.
class PictureView : public QWidget
{
  public:
    PictureView(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint)
        : QWidget(parent), m_paint(std::move(paint))
    {
        // With this attribute Qt does not clear the background first, so PaintPicture must cover
        // every pixel of the area it is given.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        // Only the exposed rectangle is passed on, so scrolling repaints just the newly shown
        // strip.
        m_paint(painter, event->rect());
    }

  private:
    std::function<void(QPainter&, const QRect&)> m_paint;
};

} // namespace

TGridForm::TGridForm(services::Services& owner, int tourId, bool todayMode, bool qualifying)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint),
      TourId(tourId), TodayMode(todayMode), Qualifying(qualifying),
      ADOConnection1(owner.MainConnection()), ADODataSet1(&ADOConnection1), m_main(owner)
{
    setObjectName("GridForm");
    setWindowIcon(platform::Resources::Icon("trayico"));
    // DpiStep is read once here. A later change to the setting does not reach an open window.
    m_dpiStep = m_main.State().DpiStep;
    resize(kClientWidth, kClientHeight);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = new PictureView(
        ScrollBox1, [this](QPainter& painter, const QRect& area) { PaintPicture(painter, area); });
    Image1->setObjectName("Image1");
    Image1->resize(669, 380);
    ScrollBox1->setWidget(Image1);
    // The filter on the viewport sends wheel turns to ScrollBox1MouseWheel instead of the scroll
    // area's own scrolling.
    ScrollBox1->viewport()->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(kFirstTick);
    // The 10 ms single-shot tick lets the window appear before the picture is built.
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });

    // ReadRecords and Timer1Timer read fields by name, so each query must deliver the fields named
    // there for its mode.
    db::OpenQuery(ADODataSet1, TodayMode ? DrawLayout::TodayQuery(TourId, Qualifying)
                                         : DrawLayout::MatchesQuery(TourId, Qualifying));

    setWindowState(Qt::WindowMaximized);
}

TGridForm::~TGridForm() = default;

void TGridForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // No layout manages the scroll area, so it is set to the whole client rectangle on show and on
    // every resize.
    ScrollBox1->setGeometry(rect());
    // Showing the window again, for example after a restore, does not start a second draw.
    if (!m_drawn && !Timer1->isActive())
        Timer1->start();
}

void TGridForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ScrollBox1->setGeometry(rect());
}

std::vector<DrawLayout::Record> TGridForm::ReadRecords()
{
    std::vector<DrawLayout::Record> records;
    records.reserve(std::size_t(ADODataSet1.RecordCount()));
    const db::Field name1 = ADODataSet1.FieldByName("player1.name_p");
    const db::Field name2 = ADODataSet1.FieldByName("player2.name_p");
    // Today rows carry result, round and draw. Match rows carry result_g and id_r_g and have no
    // draw field, so Draw keeps its default.
    const db::Field result = ADODataSet1.FieldByName(TodayMode ? "result" : "result_g");
    const db::Field round = ADODataSet1.FieldByName(TodayMode ? "round" : "id_r_g");
    const int drawIndex = TodayMode ? ADODataSet1.FieldIndex("draw") : -1;
    for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next()) {
        DrawLayout::Record record;
        record.Name1 = name1.AsString();
        record.Name2 = name2.AsString();
        record.Result = result.AsString();
        record.Round = round.AsInteger();
        if (drawIndex >= 0)
            record.Draw = ADODataSet1.Fields(drawIndex).AsInteger();
        records.push_back(std::move(record));
    }
    // The data set is rewound so Timer1Timer reads the tournament's name and dates from the first
    // row.
    ADODataSet1.First();
    return records;
}

void TGridForm::Timer1Timer()
{
    Timer1->stop();
    if (m_drawn)
        return;
    // The flag is set before Build, so the picture is built at most once even if another tick
    // arrives.
    m_drawn = true;
    m_layout = DrawLayout::Build(ReadRecords(), Qualifying, TodayMode);
    // When the layout asks to close, the window closes without a message and PaintPicture paints
    // only white.
    if (m_layout.Closes) {
        reject();
        return;
    }
    setWindowTitle(
        widgets::Shown(this, DrawLayout::Caption(ADODataSet1.FieldByName("name_t").AsString(),
                                                 ADODataSet1.FieldByName("bdate_t").AsString(),
                                                 ADODataSet1.FieldByName("edate_t").AsString(),
                                                 Qualifying, m_main.Text(kQualifyingText))));
    // Only the main draw sets the round count. For qualifying rounds it stays 0.
    if (!Qualifying)
        DrawRoundCount = m_layout.RoundCount;
    // The widget takes the layout's size, so the scroll area can reach the whole picture.
    Image1->resize(m_layout.Size);
    Image1->update();
    // Matches that sent no player on: one word for the whole picture.
    if (m_layout.MissingFeeders > 0)
        dialogs::ShowError(this, QStringLiteral("Error"), QStringLiteral("Unknown error"));
}

QFont TGridForm::PictureFont() const
{
    QFont font = Image1->font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    // The font is 11 pixels at step 0 and 13 at step 1. The first family that is installed is
    // used.
    font.setPixelSize(11 + 2 * m_dpiStep);
    return font;
}

void TGridForm::PaintPicture(QPainter& painter, const QRect& area) const
{
    // Before the first draw, or when the window closes, the area is only filled white, as the
    // opaque attribute requires.
    if (!m_drawn || m_layout.Closes) {
        painter.fillRect(area, Qt::white);
        return;
    }
    // White only where no column or frame band comes: they cover most of the picture.
    QRegion blank(area);
    for (const DrawLayout::Band& band : m_layout.Columns)
        blank -= band.Rect;
    for (const QRect& band : m_layout.Frame)
        blank -= band;
    for (const QRect& rect : blank)
        painter.fillRect(rect, Qt::white);
    const auto& colors = m_main.State().RoundColors;
    for (const DrawLayout::Band& band : m_layout.Columns) {
        const int round = band.Round;
        // Round r takes colour r - 1 of the RoundColors setting. A round of 0, or one past the
        // list, gets white.
        const QColor color = round >= 1 && round <= int(colors.size())
                                 ? widgets::ColorFromSetting(colors[std::size_t(round - 1)])
                                 : QColor(Qt::white);
        // Each fill is clipped to the exposed area.
        if (band.Rect.intersects(area))
            painter.fillRect(band.Rect & area, color);
    }
    // The frame bands are filled after the columns, so green wins where they overlap.
    for (const QRect& band : m_layout.Frame) {
        if (band.intersects(area))
            painter.fillRect(band & area, kFrameGreen);
    }

    const QFont font = PictureFont();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (const DrawLayout::Box& box : m_layout.Boxes) {
        // The box, its name fields and the texts beside it.
        const QRect reach(box.X - 3, box.Y - 3 - 2 * m_dpiStep, 160, 40 + 2 * m_dpiStep);
        if (reach.intersects(area))
            DrawMatchBox(painter, metrics, box);
    }
}

void TGridForm::DrawMatchBox(QPainter& painter, const QFontMetrics& metrics,
                             const DrawLayout::Box& box) const
{
    const int x = box.X;
    const int y = box.Y;
    const int s = m_dpiStep;
    const services::MainWindowState& state = m_main.State();
    // A text stands by its top, on the baseline the metrics give it.
    auto write = [&painter, &metrics](int left, int top, const QString& text) {
        // drawText with a point places the baseline, so the ascent is added to put the text's top
        // at `top`.
        painter.drawText(QPoint(left, top + metrics.ascent()), text);
    };
    // A field framed in black; the frame is the line x + 110 of both fields as well, and the
    // piece of that line between them closes the box.
    auto field = [&painter](const QRect& frame, const QColor& fill) {
        painter.fillRect(frame, Qt::black);
        painter.fillRect(frame.adjusted(1, 1, -1, -1), fill);
    };
    // The top field covers y - 3 to y + 13 and the bottom one y + 17 to y + 33. Both have their
    // right frame line at x + 110.
    field(Frame(x - 3, y - 3, x + 111, y + 14), widgets::ColorFromSetting(state.WinCol));
    field(Frame(x - 3, y + 17, x + 111, y + 34), widgets::ColorFromSetting(state.LoseCol));
    // This line fills rows y + 14 to y + 16 of column x + 110, the gap between the two fields.
    painter.fillRect(QRect(x + 110, y + 14, 1, 3), Qt::black);
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    // Names are cut to 108 pixels in the picture font before they are written.
    write(x, y - 1 - 2 * s, core::FittedName(box.Name1, kNameRoom, width));
    write(x, y + 19 - 2 * s, core::FittedName(box.Name2, kNameRoom, width));
    for (std::size_t k = 0; k < box.Result.size(); ++k) {
        // Result column k starts 112 + 12k pixels right of the box. For example, k = 2 gives x +
        // 136.
        const int left = x + kResultLeft + kResultPitch * int(k);
        write(left, y - s, box.Result[k].Top);
        if (!box.Result[k].Bottom.isEmpty())
            write(left, y + 18 - s, box.Result[k].Bottom);
    }
}

QImage TGridForm::Picture() const
{
    // Before the first draw the layout has no size, so the widget's size is used and the image
    // comes out white.
    QImage image(m_layout.Size.isEmpty() ? Image1->size() : m_layout.Size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPicture(painter, image.rect());
    return image;
}

void TGridForm::SaveDrawBitmap() const
{
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    try {
        // The bitmap is encoded in memory first, so the file is only written once encoding has
        // succeeded.
        if (!Picture().save(&buffer, "BMP"))
            throw platform::SaveFileError("the picture could not be encoded");
        platform::WriteFileAsUnit(platform::ProgramFile(QStringLiteral("Draw.bmp")), bitmap);
    } catch (const platform::SaveFileError& error) {
        // The save error is rethrown with the file's name. FormKeyDown runs this call inside
        // Guarded.
        throw std::runtime_error(
            QStringLiteral("Draw.bmp could not be written: %1").arg(error.what()).toStdString());
    }
}

bool TGridForm::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Only Shift may be held with W, so both w and W save. Ctrl, Alt or Meta with W fall through
    // to the dialog.
    if (event->key() == Qt::Key_W &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        Guarded([this] { SaveDrawBitmap(); });
        return true;
    }
    return false;
}

void TGridForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that FormKeyDown leaves get the dialog's normal handling.
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}

void TGridForm::ScrollBox1MouseWheel(int steps)
{
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    // The scroll bar keeps its value inside its range, so scrolling past either end stops there.
    bar->setValue(bar->value() + steps * kWheelStep);
}

void TGridForm::wheelEvent(QWheelEvent* event)
{
    // One notch is 120 units, and a forward turn gives negative steps, which scroll up. Because of
    // integer division, turns under one notch do not scroll.
    ScrollBox1MouseWheel(-event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep);
    event->accept();
}

bool TGridForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Returning true keeps the scroll area from scrolling the same turn a second time.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
