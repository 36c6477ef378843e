// The context panel above the grid, its buttons, and the layout of the window.
#include "shell/Main.h"

#include "browser/Games.h"
#include "core/MatchGridFill.h"
#include "platform/db/DataSetSteps.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/StringGrid.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

constexpr int kButtonSize = 38;
constexpr int kBevelWidth = 9;
constexpr int kToolHeight = 42;
// The green of the tool bar (38144 as 0x00BBGGRR).
const QColor kToolColor(0x00, 0x95, 0x00);

// A round face with a short text: the pictures of the buttons that have no standard icon.
QIcon GlyphIcon(const QString& text, const QColor& face)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(face.darker(160), 1.5));
    p.setBrush(face);
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(text.size() > 2 ? 10 : 13);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

// Gives a button its picture when it is first shown. The context buttons stay hidden until
// a view shows them, and loading their pictures is most of what building them costs, so
// start-up leaves that to the first view.
class IconOnFirstShow : public QObject
{
public:
    IconOnFirstShow(QToolButton* button, std::function<QIcon()> make)
        : QObject(button), m_make(std::move(make))
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            static_cast<QToolButton*>(watched)->setIcon(m_make());
            deleteLater();
        }
        return false;
    }

private:
    std::function<QIcon()> m_make;
};

} // namespace

void TMainForm::CreateViewControls()
{
    QWidget* parent = centralWidget();
    CreateHeaderLabels(parent);
    CreateGridControls(parent);
    CreateContextPanel(parent);
    CreateMatchMenu();
}

void TMainForm::CreateContextPanel(QWidget* parent)
{
    Tool = new QFrame(parent);
    Tool->setObjectName("Tool");
    Tool->setFrameShape(QFrame::Panel);
    Tool->setFrameShadow(QFrame::Sunken);
    Tool->setAutoFillBackground(true);
    QPalette pal = Tool->palette();
    pal.setColor(QPalette::Window, kToolColor);
    Tool->setPalette(pal);
    Tool->setGeometry(0, 71, 400, kToolHeight);
    Tool->hide();

    QStyle* s = style();
    auto standard = [s](QStyle::StandardPixmap picture) {
        return [s, picture] { return s->standardIcon(picture); };
    };
    auto glyph = [](const char* text, const QColor& face) {
        return [text, face] { return GlyphIcon(QString::fromLatin1(text), face); };
    };
    struct ButtonSpec
    {
        QToolButton** button;
        const char* name;
        std::function<QIcon()> icon;
        void (TMainForm::*click)();
    };
    const ButtonSpec specs[] = {
        {&BackButton, "BackButton", standard(QStyle::SP_ArrowBack), &TMainForm::BackButtonClick},
        {&ForwButton, "ForwButton", standard(QStyle::SP_ArrowForward), &TMainForm::ForwButtonClick},
        {&DetailButton, "DetailButton", standard(QStyle::SP_FileDialogInfoView),
         &TMainForm::DetailButtonClick},
        {&NoteButton, "NoteButton", standard(QStyle::SP_FileDialogContentsView),
         &TMainForm::NoteButtonClick},
        {&FiltersButton, "FiltersButton", standard(QStyle::SP_FileDialogListView),
         &TMainForm::FiltersButtonClick},
        {&OtherButton, "OtherButton", glyph("vs", QColor(255, 210, 120)),
         &TMainForm::OtherButtonClick},
        {&TourButton, "TourButton", glyph("T", QColor(150, 200, 255)), &TMainForm::TourButtonClick},
        {&HistoryButton, "HistoryButton", glyph("1:1", QColor(255, 170, 170)),
         &TMainForm::HistoryButtonClick},
        {&Player1Button, "Player1Button", glyph("1", QColor(255, 230, 140)),
         &TMainForm::Player1ButtonClick},
        {&Player2Button, "Player2Button", glyph("2", QColor(255, 230, 140)),
         &TMainForm::Player2ButtonClick},
        {&TourDetButton, "TourDetButton", standard(QStyle::SP_FileDialogDetailedView),
         &TMainForm::TourDetButtonClick},
        {&PrevButton, "PrevButton", glyph("<<", QColor(150, 200, 255)),
         &TMainForm::PrevButtonClick},
        {&QButton, "QButton", glyph("Q", QColor(200, 230, 200)), &TMainForm::QButtonClick},
        {&DrawButton, "DrawButton", glyph("D", QColor(200, 230, 200)), &TMainForm::DrawButtonClick},
        {&Detail2Button, "Detail2Button", standard(QStyle::SP_FileDialogInfoView),
         &TMainForm::Detail2ButtonClick},
        {&ExcelButton, "ExcelButton", standard(QStyle::SP_DialogSaveButton),
         &TMainForm::ExcelButtonClick},
    };
    for (const ButtonSpec& spec : specs) {
        auto* button = new QToolButton(Tool);
        button->setObjectName(spec.name);
        button->setAutoRaise(true);
        new IconOnFirstShow(button, spec.icon);
        button->setIconSize(QSize(28, 28));
        button->setGeometry(0, 2, kButtonSize, kButtonSize);
        button->hide();
        connect(button, &QToolButton::clicked, this, spec.click);
        *spec.button = button;
    }
    BackButton->setEnabled(false);
    ForwButton->setEnabled(false);

    // Separators: a line at the left edge of a 9-pixel strip.
    for (QFrame** bevel : {&ToolBevel1, &ToolBevel2, &ToolBevel3}) {
        auto* strip = new QFrame(Tool);
        strip->setGeometry(0, 2, kBevelWidth, kButtonSize);
        auto* line = new QFrame(strip);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(0, 0, 2, kButtonSize);
        strip->hide();
        *bevel = strip;
    }
}

void TMainForm::PrepareGrid()
{
    Grid->SetDefaultRowHeight(16 + 4 * DpiStep);
    // Below the cards, which grow with the screen's resolution.
    Grid->move(Grid->x(), 148 + 41 * DpiStep);
    // The opponent card stands under the context panel.
    Panel1->move(Panel1->x(), 113 + 17 * DpiStep);
}

void TMainForm::ApplyViewLanguage()
{
    const struct
    {
        QWidget* control;
        int entry;
    } hints[] = {
        {OtherButton, 35},   {TourButton, 36},    {HistoryButton, 37}, {DrawButton, 38},
        {QButton, 39},       {Player1Button, 40}, {Player2Button, 41}, {PrevButton, 42},
        {BackButton, 43},    {ForwButton, 44},    {DetailButton, 45},  {Detail2Button, 46},
        {FiltersButton, 49}, {TourDetButton, 50}, {ExcelButton, 51},   {MFImage, 124},
        {OImage, 630},       {LIImage, 631},      {P1Image, 641},      {P2Image, 642},
        {NTImage, 121},      {NMImage, 123},
    };
    for (const auto& hint : hints)
        hint.control->setToolTip(LanguageTable[hint.entry]);
    PoundLabel->setText(QString(QChar(0xA3)));
    PoundLabel->adjustSize();
}

void TMainForm::LayoutToolPanel()
{
    // nullptr stands for the next separator.
    std::vector<QWidget*> order;
    switch (ViewMode) {
    case core::PlayerViewMode:
        order = {BackButton, ForwButton, nullptr,     DetailButton,  NoteButton, FiltersButton,
                 nullptr,    OtherButton, TourButton, HistoryButton, nullptr,    ExcelButton};
        break;
    case core::TourViewMode:
        order = {BackButton, ForwButton,    nullptr,    Player1Button, Player2Button, HistoryButton,
                 nullptr,    NoteButton,    TourDetButton, PrevButton, QButton,       DrawButton,
                 nullptr,    ExcelButton};
        break;
    case core::HeadToHeadViewMode:
        order = {BackButton,    ForwButton,    nullptr,    Detail2Button, nullptr,
                 Player1Button, Player2Button, TourButton, nullptr,       ExcelButton};
        break;
    default:
        break;
    }

    // The controls of the view are placed, and only those that change are shown or hidden:
    // hiding and showing a control again would paint it and what lies under it once more.
    std::vector<QWidget*> shown;
    bool opponentCard = false;
    if (!order.empty()) {
        QFrame* const bevels[] = {ToolBevel1, ToolBevel2, ToolBevel3};
        int nextBevel = 0;
        int right = 0;
        bool afterBevel = false;
        for (QWidget* control : order) {
            if (!control) {
                QFrame* bevel = bevels[nextBevel++];
                bevel->move(right + 2, bevel->y());
                shown.push_back(bevel);
                right = bevel->x();
                afterBevel = true;
                continue;
            }
            const int left = control == BackButton ? 2 : (afterBevel ? right + 4 : right);
            control->move(left, control->y());
            shown.push_back(control);
            right = left + control->width();
            afterBevel = false;
        }
        Tool->resize(ExcelButton->x() + ExcelButton->width() + 3, Tool->height());
        if (ViewMode == core::PlayerViewMode) {
            NoteButton->setToolTip(LanguageTable[47]);
            opponentCard = ADODataSet1.Active() && ADODataSet1.RecordCount() > 0;
        } else if (ViewMode == core::TourViewMode) {
            NoteButton->setToolTip(LanguageTable[48]);
        }
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             ToolBevel1, ToolBevel2, ToolBevel3, OtherButton, TourButton, DrawButton, NoteButton,
             QButton, Player1Button, Player2Button, PrevButton, HistoryButton, DetailButton,
             Detail2Button, FiltersButton, TourDetButton}) {
        if (std::find(shown.begin(), shown.end(), control) == shown.end())
            control->hide();
    }
    for (QWidget* control : shown)
        control->show();
    Panel1->setVisible(opponentCard);

    const int w = int(IsWindows7) + int(IsWindows8);
    Tool->move(width() - Tool->width() - 8 - 7 * w, Tool->y());
    Panel1->move(Tool->x(), Panel1->y());
    Tool->show();
    UpdateHistoryButtons();

    // FillMatchGrid has made row 1 current and shown its card and indicators; what is left
    // is to bring it into view. Selecting row 2 and then row 1 would do that too, but would
    // look up two more cards and eight notes.
    Grid->SetTopRow(Grid->FixedRows());
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

QSize TMainForm::MinimumWindowSize() const
{
    const int w = int(IsWindows7) + int(IsWindows8);
    return {792 + 180 * DpiStep + 9 * w, 575 + 6 * w};
}

void TMainForm::FormResize()
{
    if (!Grid)
        return; // still being built
    const int d = DpiStep;
    const int w = int(IsWindows7) + int(IsWindows8);
    // A resize from inside a resize event is not reliable on every window system; the
    // minimum size makes the window snap back by itself.
    if (minimumSize() != MinimumWindowSize())
        setMinimumSize(MinimumWindowSize());
    const int width = this->width();
    const int height = this->height();
    Commands.ToolPanel->resize(width, Commands.ToolPanel->height());

    Tool->move(Tool->x(), 71 + 17 * d);
    const bool gridShown = !Grid->isHidden();
    if (gridShown) {
        const int gridWidth = width + IndicatorPanel->width() - 64 - 8 * d - 9 * w;
        IndicatorPanel->move(gridWidth + 9 - d, IndicatorPanel->y());

        const int g = gridWidth - 779;
        const int nameWidth = int(0.3 * g + 127 - 20 * d);
        const int widths[core::MatchGridColumnCount] = {
            nameWidth,  nameWidth,  int(0.4 * g + 206 - 28 * d), 58 + 8 * d, 64 + 12 * d,
            44 + 10 * d, 22 + 10 * d, 22 + 10 * d, 26 + 5 * d, 26 + 5 * d, 26 + 5 * d, -1, 0, 0};
        int gridHeight = height - 265 - 55 * d - 6 * w;
        if (ViewMode == core::TourViewMode)
            gridHeight += 67 + 17 * d;
        Grid->setGeometry(Grid->x(), Grid->y(), gridWidth, gridHeight);
        const int records = ADODataSet1.Active() ? ADODataSet1.RecordCount() : 0;
        // Each row takes its height and a grid line; the header takes a row's room.
        const int rowsShown =
            (gridHeight - 2 * Grid->frameWidth()) / (Grid->DefaultRowHeight() + 1) - 1;
        for (int col = 0; col < core::MatchGridColumnCount; ++col) {
            int colWidth = widths[col];
            if (col == core::ColTour && records <= rowsShown)
                colWidth += 17 + 2 * d; // no scroll bar takes the room
            Grid->SetColWidths(col, colWidth);
        }

        int left = width / 2 - 387;
        Boards.AllBoard->move(left, Boards.AllBoard->y());
        const std::pair<widgets::TBoard*, int> steps[] = {
            {Boards.SeasonBoards[0], 77},        {Boards.SeasonBoards[1], 67},
            {Boards.SeasonBoards[2], 67},        {Boards.SeasonBoards[3], 67},
            {Boards.SeasonBoards[4], 67},        {Boards.QuarterFinalBoard, 77},
            {Boards.SemiFinalBoard, 67},         {Boards.FinalBoard, 67},
            {Boards.WorldChampionshipBoard, 77}, {Boards.DeciderBoard, 77}};
        for (const auto& [board, step] : steps) {
            left += step;
            board->move(left, board->y());
        }
        const int boardTop = height - 114 - 14 * d - 5 * w;
        Boards.AllBoard->move(Boards.AllBoard->x(), boardTop);
        for (const auto& step : steps)
            step.first->move(step.first->x(), boardTop);
    }

    Tool->move(width - Tool->width() - 8 - 7 * w, Tool->y());
    Panel1->move(Tool->x(), Panel1->y());
    Boards.MatchCountBoard->move(width - Boards.MatchCountBoard->width() - 8 - 7 * w, 113 + 27 * d);
    IndicatorPanel->setVisible(gridShown);
    IndicatorPanel->move(IndicatorPanel->x(), Grid->y() + 4);
}

void TMainForm::SeekSelectedMatch()
{
    db::MoveToRecord(ADODataSet1, Grid->Row());
}

void TMainForm::OtherButtonClick()
{
    const int row = Grid->Row();
    QString opponent = CellToPlayerName(Grid->Cells(core::ColPlayer2, row));
    if (opponent == FocusedPlayer)
        opponent = CellToPlayerName(Grid->Cells(core::ColPlayer1, row));
    // An empty list names nobody: nothing to go back to.
    if (opponent.isEmpty())
        return;
    PushViewHistory(false);
    FocusedPlayer = opponent;
    ShowPlayerView(true);
}

void TMainForm::TourButtonClick()
{
    SeekSelectedMatch();
    const int tourId = ADODataSet1.FieldByName("id_t").AsInteger();
    if (tourId == 0)
        return;
    PushViewHistory(false);
    CurrentTourId = tourId;
    ShowTourView();
}

void TMainForm::HistoryButtonClick()
{
    const int row = Grid->Row();
    const QString player1 = CellToPlayerName(Grid->Cells(core::ColPlayer1, row));
    const QString player2 = CellToPlayerName(Grid->Cells(core::ColPlayer2, row));
    if (player1.isEmpty() || player2.isEmpty() || player1 == player2)
        return; // no pair: the view stays
    PushViewHistory(false);
    TodayTourName.clear();
    PairPlayer1 = player1;
    PairPlayer2 = player2;
    ShowHeadToHeadView();
}

// The player of one name column of the selected row. Only the head-to-head view falls back
// to its card's name when the list is empty: the tournament view's labels name no player.
void TMainForm::ShowPlayerOfColumn(int col, const QLabel* cardName)
{
    QString player = CellToPlayerName(Grid->Cells(col, Grid->Row()));
    if (player.isEmpty() && ViewMode == core::HeadToHeadViewMode)
        player = CellToPlayerName(cardName->text());
    if (player.isEmpty())
        return;
    PushViewHistory(false);
    FocusedPlayer = player;
    ShowPlayerView(true);
}

void TMainForm::Player1ButtonClick()
{
    ShowPlayerOfColumn(core::ColPlayer1, Label2);
}

void TMainForm::Player2ButtonClick()
{
    ShowPlayerOfColumn(core::ColPlayer2, Label8);
}

void TMainForm::PrevButtonClick()
{
    if (PrevEditionTourId == 0)
        return;
    PushViewHistory(false);
    CurrentTourId = PrevEditionTourId;
    ShowTourView();
}

void TMainForm::OpenModal(const std::function<std::unique_ptr<QDialog>()>& make)
{
    const BusyScope busy(*this);
    const std::unique_ptr<QDialog> window = make();
    dialogs::Exec(window.get());
}

void TMainForm::DrawButtonClick()
{
    if (ContextWindows.Draw)
        OpenModal([this] { return ContextWindows.Draw(CurrentTourId, false); });
}

void TMainForm::QButtonClick()
{
    if (ContextWindows.Draw)
        OpenModal([this] { return ContextWindows.Draw(CurrentTourId, true); });
}

void TMainForm::TourDetButtonClick()
{
    if (ContextWindows.TourDetail)
        OpenModal([this] { return ContextWindows.TourDetail(CurrentTourId); });
}

void TMainForm::DetailButtonClick()
{
    if (ContextWindows.PlayerDetail)
        OpenModal(ContextWindows.PlayerDetail);
}

// The head-to-head window reads the pair and the shown list from here.
void TMainForm::Detail2ButtonClick()
{
    if (ContextWindows.HeadToHead)
        OpenModal(ContextWindows.HeadToHead);
}

// The note of NoteKey, which the shown view set; it stays as it is.
void TMainForm::NoteButtonClick()
{
    if (ContextWindows.Notes)
        OpenModal([this] { return ContextWindows.Notes(Label1->text()); });
}

// The filter window is not modal and leaves BusyFlag alone.
void TMainForm::FiltersButtonClick()
{
    if (!Windows.Games())
        return;
    Windows.Games()->ReadFilter();
    Windows.Games()->show();
}
