#include "browser/Lik.h"

#include "core/ResultParsers.h"
#include "platform/Resources.h"
#include "shell/DataSetSteps.h"
#include "shell/Services.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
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

QStringList ArialFamilies()
{
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
            QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
}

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

// A label of data: its text shows as written, never as markup or with an accelerator.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment align,
                  const QColor& color, bool bold, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(align | Qt::AlignVCenter);
    QFont font = label->font();
    font.setFamilies(ArialFamilies());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* MakeFlag(QWidget* parent, const char* name, QPoint at)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(at.x(), at.y(), kFlagWidth, kFlagHeight);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& geometry, QFrame::Shape shape)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameShape(shape);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

} // namespace

TLikForm::TLikForm(shell::Services& owner, const QString& frameScoreList,
                   const QString& player1Name, const QString& player2Name, const QString& tourName,
                   const QString& result, const QString& roundName, const QString& date)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(owner)
{
    setObjectName("LikForm");
    CreateControls();
    setWindowTitle(m_main.Text(124));
    setWindowIcon(platform::Resources::Icon("trayico"));
    ADOConnection1.SetConnectionString(m_main.MainConnectionString());
    ADODataSet1.SetConnection(&ADOConnection1);

    p1Label->setText(player1Name);
    p2Label->setText(player2Name);
    tLabel->setText(tourName);
    rLabel->setText(result);
    RoundLabel->setText(roundName);
    DateLabel->setText(date);

    LoadFlag(Image1, core::PlayerCountryQuery(player1Name), "country_p");
    LoadFlag(Image2, core::PlayerCountryQuery(player2Name), "country_p");
    LoadFlag(Image3, core::TourCountryQuery(tourName), "country_t");

    const int frames = int(frameScoreList.count(QStringLiteral(", "))) + 1;
    if (core::CountFramesPlayed(result) != frames)
        dialogs::ShowError(m_main.Window(), QStringLiteral("Error"), QStringLiteral("Error"));

    m_rows = core::FrameSheetRows(frameScoreList);
    const shell::MainWindowState& state = m_main.State();
    Image->setPixmap(DrawFrames(m_rows, state.DpiStep, ColorFromSetting(state.WinCol),
                                ColorFromSetting(state.LoseCol), Image->font()));
    Image->resize(Image->pixmap().size());
    dialogs::CenterOnScreen(this);
}

void TLikForm::CreateControls()
{
    setFixedSize(kClientWidth, kClientHeight);

    Panel1 = MakePanel(this, "Panel1", QRect(0, 0, 442, 44), kPanel1Fill);
    Image3 = MakeFlag(Panel1, "Image3", QPoint(10, 13));
    tLabel =
        MakeLabel(Panel1, "tLabel", QRect(8, 0, 425, 44), Qt::AlignHCenter, Qt::blue, false, 15);
    // The flag stays in front of a long name's first letters.
    Image3->raise();

    Panel2 = MakePanel(this, "Panel2", QRect(0, 46, 220, 36), kPanel2Fill);
    Image1 = MakeFlag(Panel2, "Image1", QPoint(8, 9));
    p1Label = MakeLabel(Panel2, "p1Label", QRect(40, 0, 176, 36), Qt::AlignLeft, kMaroon, true, 13);

    Panel3 = MakePanel(this, "Panel3", QRect(222, 46, 220, 36), kPanel3Fill);
    Image2 = MakeFlag(Panel3, "Image2", QPoint(220 - 8 - kFlagWidth, 9));
    p2Label = MakeLabel(Panel3, "p2Label", QRect(4, 0, 176, 36), Qt::AlignRight, kMaroon, true, 13);

    Panel4 = MakePanel(this, "Panel4", QRect(0, 84, 442, 33), kPanel4Fill);
    RoundLabel =
        MakeLabel(Panel4, "RoundLabel", QRect(8, 0, 150, 33), Qt::AlignLeft, kTeal, false, 12);
    rLabel =
        MakeLabel(Panel4, "rLabel", QRect(160, 0, 122, 33), Qt::AlignHCenter, Qt::red, true, 13);
    DateLabel =
        MakeLabel(Panel4, "DateLabel", QRect(284, 0, 150, 33), Qt::AlignRight, kTeal, false, 12);

    Bevel1 = MakeBevel(this, "Bevel1", QRect(0, 44, 442, 2), QFrame::HLine);
    Bevel2 = MakeBevel(this, "Bevel2", QRect(0, 82, 442, 2), QFrame::HLine);
    Bevel3 = MakeBevel(this, "Bevel3", QRect(220, 46, 2, 36), QFrame::VLine);
    Bevel4 = MakeBevel(this, "Bevel4", QRect(0, 117, 442, 1), QFrame::HLine);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setGeometry(0, 118, kClientWidth, kClientHeight - 118);
    Image = new QLabel;
    Image->setObjectName("Image");
    QFont font = Image->font();
    font.setFamilies(ArialFamilies());
    font.setPixelSize(12);
    Image->setFont(font);
    ScrollBox1->setWidget(Image);
    ScrollBox1->viewport()->installEventFilter(this);
}

void TLikForm::LoadFlag(QLabel* image, const core::SqlQuery& query, const char* field)
{
    shell::OpenQuery(ADODataSet1, query);
    m_main.LoadFlagImage(image, ADODataSet1.FieldByName(QLatin1String(field)).AsString());
    ADODataSet1.Close();
}

QPixmap TLikForm::DrawFrames(const std::vector<core::FrameSheetRow>& rows, int dpiStep,
                             const QColor& winColor, const QColor& loseColor, const QFont& font)
{
    const core::FrameSheetGeometry g{int(rows.size()), dpiStep};
    QPixmap picture(g.Width(), g.Height());
    picture.fill(Qt::white);
    QPainter p(&picture);
    QFont plain = font;
    plain.setBold(false);
    QFont bold = font;
    bold.setBold(true);
    const int pitch = g.RowPitch();

    // Each row's outline is drawn one pixel taller than its pitch, so neighbours share a line.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const core::FrameSheetRow& row = rows[k];
        const int y = g.RowTop(int(k));
        const int textTop = y + core::FrameSheetGeometry::TextTop;

        p.setFont(row.Maximum ? bold : plain);
        const QColor itemColor = row.Maximum ? QColor(Qt::red) : QColor(Qt::black);
        p.setPen(Qt::black);
        p.setBrush(row.Player1Won ? winColor : loseColor);
        p.drawRect(QRect(0, y, g.Width() - 1, pitch));
        p.setPen(itemColor);
        const QFontMetrics itemMetrics(p.font());
        const int itemLeft = row.Player1Won
                                 ? core::FrameSheetGeometry::Player1Left
                                 : g.Player2Right() - itemMetrics.horizontalAdvance(row.Item);
        p.drawText(itemLeft, textTop + itemMetrics.ascent(), row.Item);

        p.setFont(bold);
        p.setPen(Qt::blue);
        const QString score = QStringLiteral("%1-%2").arg(row.Frames1).arg(row.Frames2);
        const QFontMetrics boldMetrics(bold);
        p.drawText(g.ScoreCentre() - boldMetrics.horizontalAdvance(score) / 2,
                   textTop + boldMetrics.ascent(), score);

        p.setFont(plain);
        p.setPen(Qt::black);
        p.setBrush(kNumberFill);
        p.drawRect(QRect(0, y, core::FrameSheetGeometry::NumberWidth - 1, pitch));
        const QString number = QString::number(k + 1) + QLatin1Char('.');
        const QFontMetrics plainMetrics(plain);
        p.drawText(core::FrameSheetGeometry::NumberCentre -
                       plainMetrics.horizontalAdvance(number) / 2,
                   textTop + plainMetrics.ascent(), number);
    }
    return picture;
}

void TLikForm::ScrollBox1MouseWheelDown()
{
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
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
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
