// The match grid: its fill with the score boards, its painting, selection and drill-down.
#include "shell/MatchGridPanel.h"

#include "core/ShownText.h"
#include "services/Services.h"
#include "shell/ShellState.h"
#include "shell/ViewHost.h"
#include "shell/WholeRunWindows.h"

#include "core/DataFile.h"
#include "core/ListedName.h"
#include "core/MatchGridFill.h"
#include "core/MatchListQuery.h"
#include "core/MatchRecordReader.h"
#include "core/ResultParsers.h"
#include "core/SqlQuery.h"
#include "core/TourCategory.h"
#include "live/Odds.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/HintWindow.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"
#include "widgets/Wait.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

using widgets::ColorFromSetting;

namespace {

constexpr int kGridLeft = 8;
constexpr int kIndicatorWidth = 25;
// A long fill shows the wait window, lets the window repaint and moves the progress bar
// this often (milliseconds); a short one is over before anything could be seen, and a wait
// window shown for it would only flash.
constexpr int kRepaintInterval = 100;

const QColor kHeaderFill(0, 206, 209);
const QColor kTourStartFill(220, 220, 220);

const char* const kNoteFile = "mynotes.mdb";
const char* const kMatchNoteFile = "mymatches.mdb";

QString NotesConnectionString(const char* file)
{
    return QStringLiteral(
               "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False")
        .arg(QLatin1String(file));
}

// Trim as the class library does: every character up to the blank counts as blank.
QString TrimControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

// A picture set again would be painted again.
void SetIndicator(QLabel* image, const char* bitmap)
{
    if (image->property("bitmap").toString() == QLatin1String(bitmap))
        return;
    image->setPixmap(platform::Resources::Bitmap(QLatin1String(bitmap)));
    image->setProperty("bitmap", QLatin1String(bitmap));
}

// The rows that convert are counted when the list fills and give their cells when first
// shown; those read from a copy of the records, which later queries on the data set leave
// alone.
class MatchRows : public widgets::StringGrid::RowSource
{
  public:
    MatchRows(std::unique_ptr<db::DataSet> copy, core::MatchGridFill converter)
        : m_records(std::move(copy)), m_reader(*m_records), m_cells(std::move(converter))
    {
    }
    void Fill(int row, QString* texts) override
    {
        m_records->SetRecNo(row);
        core::MatchGridRow made;
        try {
            made = m_cells.RowCells(m_reader.Read());
        } catch (const std::exception&) {
            return; // converted when counted; the records do not change
        }
        for (int col = 0; col < core::MatchGridColumnCount; ++col)
            texts[col] = made.Cells[col] ? std::move(*made.Cells[col]) : QString();
    }

  private:
    std::unique_ptr<db::DataSet> m_records;
    core::MatchRecordReader m_reader;
    core::MatchGridFill m_cells;
};

} // namespace

namespace shell {

MatchGridPanel::MatchGridPanel(QWidget* parent, services::Services& main,
                               const WholeRunWindows& windows, const ViewHost& host,
                               db::DataSet& cards, const QLabel& shownName)
    : m_main(main), m_state(ShellState::ViewState(main)), m_windows(windows), m_host(host),
      ADODataSet1(main.ShownMatches()), ADODataSet3(cards), m_shownName(shownName)
{
    CreateGrid(parent);
    CreateOpponentCard(parent);
    CreateIndicators(parent);
}

void MatchGridPanel::CreateGrid(QWidget* parent)
{
    Grid = new widgets::StringGrid(parent);
    Grid->setObjectName("Grid");
    Grid->SetColCount(core::MatchGridColumnCount);
    Grid->SetFixedRows(1);
    Grid->SetRowCount(2);
    Grid->SetRowSelect(true);
    Grid->SetDefaultRowHeight(16);
    Grid->move(kGridLeft, 148);
    Grid->UseSmallFace();
    // The grid paints each look once and keeps its picture.
    Grid->OnCellLook = [this](int col, int row, bool selected) {
        const CellLook look = GridCellLook(col, row, selected);
        widgets::StringGrid::CellLook cell;
        cell.Fill = look.Fill;
        cell.Text = look.Text;
        cell.TextColor = look.Font;
        if (look.Outline)
            cell.Outline = ColorFromSetting(m_state.CursorCol);
        // The line at the right edge.
        cell.RightEdge = Grid->palette().color(QPalette::Button);
        return cell;
    };
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        GridSelectCell(col, row, canSelect);
    };
    QObject::connect(Grid, &widgets::StringGrid::DblClick, Grid, [this] { GridDblClick(); });
    QObject::connect(Grid, &widgets::StringGrid::MouseMove, Grid,
                     [this](int x, int y) { GridMouseMove(x, y); });
    Grid->hide();
}

// The opponent card of the player view.
void MatchGridPanel::CreateOpponentCard(QWidget* parent)
{
    Panel1 = new QFrame(parent);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(0, 113, 270, 34);
    Label13 = new QLabel(Panel1);
    Label13->setGeometry(5, 2, 190, 15);
    QFont bold = Label13->font();
    bold.setBold(true);
    Label13->setFont(bold);
    Label14 = new QLabel(Panel1);
    Label14->setGeometry(5, 17, 190, 15);
    Label15 = new QLabel(Panel1);
    Label15->setGeometry(200, 17, 65, 15);
    Label15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label16 = new QLabel(Panel1);
    Label16->setGeometry(200, 2, 65, 15);
    Label16->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel1->hide();
}

// The indicators of the selected match, right of the grid.
void MatchGridPanel::CreateIndicators(QWidget* parent)
{
    IndicatorPanel = new QFrame(parent);
    IndicatorPanel->setObjectName("IndicatorPanel");
    IndicatorPanel->setGeometry(0, 152, kIndicatorWidth, 246);
    const struct
    {
        QLabel** label;
        QLabel** image;
        const char* caption;
        int labelTop;
        int imageTop;
    } indicators[] = {
        {&MFLabel, &MFImage, "FS", -2, 12},   {&OLabel, &OImage, "OD", 39, 54},
        {&LILabel, &LIImage, "SC", 73, 87},   {&N1Label, &P1Image, "N1", 119, 133},
        {&N2Label, &P2Image, "N2", 151, 165}, {&NTLabel, &NTImage, "NT", 183, 197},
        {&NMLabel, &NMImage, "NM", 215, 229},
    };
    QFont small = IndicatorPanel->font();
    small.setPixelSize(9);
    for (const auto& indicator : indicators) {
        auto* label = new QLabel(QString::fromLatin1(indicator.caption), IndicatorPanel);
        label->setFont(small);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(4, indicator.labelTop, 15, 13);
        auto* image = new QLabel(IndicatorPanel);
        image->setGeometry(4, indicator.imageTop, 16, 16);
        *indicator.label = label;
        *indicator.image = image;
        SetIndicator(image, "info_no");
    }
    IndicatorPanel->hide();
}

void MatchGridPanel::PrepareGrid()
{
    const int d = m_state.DpiStep;
    Grid->SetDefaultRowHeight(16 + 4 * d);
    // Below the cards, which grow with the screen's resolution.
    Grid->move(Grid->x(), 148 + 41 * d);
    // The opponent card stands under the context panel.
    Panel1->move(Panel1->x(), 113 + 17 * d);
}

void MatchGridPanel::ApplyLanguage()
{
    const std::pair<QLabel*, int> hints[] = {
        {MFImage, 124}, {OImage, 630},  {LIImage, 631}, {P1Image, 641},
        {P2Image, 642}, {NTImage, 121}, {NMImage, 123},
    };
    for (const auto& [image, entry] : hints)
        image->setToolTip(m_state.LanguageTable[entry]);
}

void MatchGridPanel::ClearIndicators()
{
    for (QLabel* image : {MFImage, OImage, LIImage, P1Image, P2Image, NTImage, NMImage})
        SetIndicator(image, "info_no");
}

void MatchGridPanel::FillMatchGrid()
{
    for (int col = 0; col <= core::ColStatsStar; ++col)
        Grid->SetCells(col, 0, m_state.LanguageTable[85 + col]);
    for (int col = 0; col < core::MatchGridColumnCount; ++col)
        Grid->SetCells(col, 1, QString());

    const int records = ADODataSet1.RecordCount();
    Grid->show();
    m_host.FormResize();
    m_host.ShowMatchCount(records);

    // While the list fills, the context panel is hidden and the boards read 0. A short fill
    // is over before anything could be painted: it changes them only if the window is
    // painted in its middle, so that a view does not paint them twice.
    bool interimShown = false;
    auto showInterim = [&] {
        if (interimShown)
            return;
        interimShown = true;
        m_host.HideContextPanel();
        m_host.ShowBoardCounts(nullptr);
    };

    ADODataSet1.First();
    const core::ResultParsers parsers{core::CountFramesPlayed, core::SplitFrameScore};
    core::MatchGridFill fill(parsers, m_state.ViewMode, m_state.ReferencePlayer(),
                             platform::Clock::Today());
    const auto rows = std::make_shared<MatchRows>(ADODataSet1.Snapshot(),
                                                  core::MatchGridFill(parsers, m_state.ViewMode,
                                                                      m_state.ReferencePlayer(),
                                                                      platform::Clock::Today()));
    if (records == 0) {
        // The season captions keep the previous view's texts.
        m_host.ShowBoardCounts(nullptr);
        Grid->SetRowCount(2);
        Grid->SetRow(1);
        // No match is selected: the pictures must not keep the previous view's.
        LastSelectedRow = 0;
        ClearIndicators();
        return;
    }

    FillRows(fill, rows, records, showInterim);
    m_host.ShowBoardCounts(&fill.Boards());
    m_host.ClearSearch();

    // Row 1 becomes current; its card and indicators are then shown for this list
    // even when row 1 was selected in the previous one.
    LastSelectedRow = 1;
    Grid->SetRow(1);
    LastSelectedRow = 0;
    bool canSelect = true;
    GridSelectCell(0, 1, canSelect);
}

// The rows of the shown list, from its first record on.
void MatchGridPanel::FillRows(core::MatchGridFill& fill,
                              const std::shared_ptr<widgets::StringGrid::RowSource>& rows,
                              int records, const std::function<void()>& showInterim)
{
    widgets::TWaitForm* wait = m_windows.Wait();
    const widgets::WaitEndsWithFailure waitEnds(wait);
    if (wait) {
        wait->Progress->setMaximum(records);
        wait->Progress->show();
    }

    const core::MatchRecordReader reader(ADODataSet1);

    Grid->BeginUpdate();
    Grid->SetRowCount(records + 1);
    qint64 lastRepaint = platform::Clock::SteadyMilliseconds();
    for (int i = 0; i < records; ++i) {
        const qint64 now = platform::Clock::SteadyMilliseconds();
        if (now - lastRepaint > kRepaintInterval) {
            showInterim();
            if (wait) {
                wait->Progress->setValue(i);
                // Lists of up to 3 matches show no wait window of their own.
                if (records > 3)
                    wait->show();
            }
            widgets::ProcessPendingMessages();
            lastRepaint = now;
        }
        bool counted = false;
        try {
            counted = fill.CountRow(reader.ReadForCount());
        } catch (const std::exception&) {
        }
        core::MatchGridRow row;
        if (counted) {
            Grid->SetRowSource(i + 1, rows);
        } else {
            // A record that fails keeps the earlier texts of the cells it does not reach.
            row.Failed = true;
            try {
                row = fill.RowCells(reader.Read());
                row.Failed = true;
            } catch (const std::exception&) {
            }
            for (int col = 0; col < core::MatchGridColumnCount; ++col) {
                if (row.Cells[col])
                    Grid->SetCells(col, i + 1, std::move(*row.Cells[col]));
            }
        }
        if (row.Failed) {
            showInterim();
            // Shown again at the next repaint of a long list.
            if (wait)
                wait->hide();
            dialogs::ShowError(m_main.Window(), m_state.LanguageTable[58],
                               m_state.LanguageTable[1]);
        }
        ADODataSet1.Next();
    }
    Grid->EndUpdate();
    if (wait)
        wait->hide();
}

void MatchGridPanel::SeekSelectedMatch()
{
    db::MoveToRecord(ADODataSet1, Grid->Row());
}

MatchGridPanel::CellLook MatchGridPanel::GridCellLook(int col, int row, bool selected) const
{
    CellLook look;
    look.Text = Grid->Cells(col, row);
    const QString& t = look.Text;
    look.Fill = Qt::white;
    look.Font = Qt::black;
    for (int i = 0; i < int(m_state.RoundNames.size()); ++i) {
        if (t == m_state.RoundNames[i])
            look.Fill = ColorFromSetting(m_state.RoundColors[i]);
    }

    if (row == 0) {
        look.Fill = kHeaderFill;
    } else {
        const bool decided = Grid->Cells(core::ColFrameDiff, row) != QLatin1String("0");
        if (decided) {
            if (m_state.ViewMode == core::PlayerViewMode && col == core::ColPlayer1 &&
                core::IsListedName(t, m_state.FocusedPlayer))
                look.Fill = ColorFromSetting(m_state.WinCol);
            else if (m_state.ViewMode == core::PlayerViewMode && col == core::ColPlayer2 &&
                     core::IsListedName(t, m_state.FocusedPlayer))
                look.Fill = ColorFromSetting(m_state.LoseCol);
            else if (m_state.ViewMode == core::HeadToHeadViewMode &&
                     core::IsListedName(t, m_state.PairPlayer1))
                look.Fill = ColorFromSetting(m_state.Pla1Col);
            else if (m_state.ViewMode == core::HeadToHeadViewMode &&
                     core::IsListedName(t, m_state.PairPlayer2))
                look.Fill = ColorFromSetting(m_state.Pla2Col);
        }
        if (col == core::ColTour && !t.isEmpty()) {
            const QChar marker = t.back();
            if (marker >= QChar('0') && marker <= QChar('3'))
                look.Fill = m_main.TourRankColor(marker.digitValue());
            look.Text.chop(1);
        } else if (col == core::ColDate && !t.isEmpty()) {
            const QChar marker = t.back();
            if (marker == QChar('g'))
                look.Fill = Qt::white;
            else if (marker == QChar('t'))
                look.Fill = kTourStartFill;
            look.Text.chop(1);
        }
    }

    if (selected && m_state.ContrCursor) {
        look.Fill = ColorFromSetting(m_state.CursorCol);
        look.Font = Qt::white;
    }
    look.Outline = selected;
    return look;
}

void MatchGridPanel::GridMouseMove(int X, int Y)
{
    if (X == GridMouseX && Y == GridMouseY)
        return;
    Grid->setToolTip(QString());
    widgets::HideHint();
    GridMouseX = X;
    GridMouseY = Y;

    const QPoint cell = Grid->MouseToCell(QPoint(X, Y));
    const int col = cell.x();
    if (col < 0 || cell.y() < 0 || col > core::ColStatsStar)
        return;
    const QString text = Grid->Cells(col, cell.y());
    const int measured =
        QFontMetrics(Grid->font()).horizontalAdvance(core::CutToWidth(text, Grid->ColWidths(col)));
    QString hint = text;
    if (col == core::ColTour || col == core::ColDate)
        hint.chop(1);
    Grid->setToolTip(widgets::Shown(Grid, hint));
    if (col != core::ColDate && Grid->ColWidths(col) - 3 < measured) {
        widgets::ShowHint(Grid->mapToGlobal(QPoint(X, Y)), hint, Grid);
        return;
    }
    Grid->setToolTip(QString());
}

void MatchGridPanel::GridSelectCell(int /*ACol*/, int ARow, bool& CanSelect)
{
    CanSelect = true;
    if (ARow == 0 || ARow == LastSelectedRow || !ADODataSet1.Active())
        return;
    LastSelectedRow = ARow;
    const int remembered = ADODataSet1.RecNo();
    db::MoveToRecord(ADODataSet1, ARow);

    if (m_state.ViewMode == core::PlayerViewMode)
        FillOpponentCard(ARow);
    if (m_windows.Odds() && m_windows.Odds()->isVisible() &&
        !Grid->Cells(core::ColPlayer1, ARow).isEmpty())
        m_windows.Odds()->LoadOdds(false);

    // Each picture is set once, to what this match shows (setting it to "no" first would
    // paint it twice); a failed look-up leaves the pictures after it at "no".
    const std::initializer_list<QLabel*> afterNotes = {OImage,  LIImage, P1Image,
                                                       P2Image, NTImage, NMImage};
    const int tourId = ADODataSet1.FieldByName("id_t").AsInteger();
    if (tourId == 0) {
        ClearIndicators();
    } else {
        const bool frameScores = !ADODataSet1.FieldByName("stat1_s").AsString().isEmpty();
        SetIndicator(MFImage, frameScores ? "info_yes" : "info_no");
        try {
            SetNoteIndicators(ADODataSet1.FieldByName("player1.id_p").AsInteger(),
                              ADODataSet1.FieldByName("player2.id_p").AsInteger(), tourId,
                              ADODataSet1.FieldByName("id_r_g").AsInteger());
        } catch (...) {
            for (QLabel* image : afterNotes)
                SetIndicator(image, "info_no");
            throw;
        }
        // Odds and live scores lie on the server; a click fetches them.
        SetIndicator(OImage, "info_yellow");
        SetIndicator(LIImage, "info_yellow");
    }

    if (remembered > 0)
        ADODataSet1.SetRecNo(remembered);
}

void MatchGridPanel::FillOpponentCard(int row)
{
    QString opponent;
    int color = 0;
    // The header's label shows its name cut, and the cell's name is compared cut alike.
    if (widgets::Shown(&m_shownName, Grid->Cells(core::ColPlayer1, row)) == m_shownName.text()) {
        opponent = Grid->Cells(core::ColPlayer2, row);
        color = m_state.WinCol;
    } else {
        opponent = Grid->Cells(core::ColPlayer1, row);
        color = m_state.LoseCol;
    }
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, ColorFromSetting(color));
    Panel1->setPalette(pal);
    widgets::SetShownText(Label13, opponent);
    db::OpenQuery(ADODataSet3, core::MatchListQuery::PlayerCard(opponent));
    const QString born = ADODataSet3.FieldByName("date_p").AsString();
    widgets::SetShownText(Label14, born.isEmpty() ? QStringLiteral("N/A") : born);
    widgets::SetShownText(Label15, ADODataSet3.FieldByName("country_p").AsString());
    const db::Field rank = ADODataSet3.FieldByName("rank_p");
    widgets::SetShownText(Label16, rank.AsInteger() == 0 ? QStringLiteral("NR") : rank.AsString());
}

// A notes file the user has not created yet holds no note.
void MatchGridPanel::SetNoteIndicators(int player1Id, int player2Id, int tourId, int roundId)
{
    // Each notes file has a connection of its own, which stays open.
    auto useFile = [](db::Connection& connection, db::DataSet& notes, const char* file) {
        if (!QFileInfo::exists(db::DataSourcePath(QLatin1String(file))))
            return false;
        if (connection.ConnectionString().isEmpty())
            connection.SetConnectionString(NotesConnectionString(file));
        notes.SetConnection(&connection);
        return true;
    };
    // A file that is there but cannot serve is named, with what is wrong with it.
    auto hasNote = [](db::Connection& connection, db::DataSet& notes,
                      const core::DataFileKind& kind, const core::SqlQuery& query) {
        return core::NamingDataFile(connection, kind, [&] {
            db::OpenQuery(notes, query);
            return notes.RecordCount() > 0;
        });
    };

    const bool notes = useFile(NoteConnection, NoteDataSet, kNoteFile);
    const std::pair<QLabel*, int> keys[] = {
        {P1Image, player1Id}, {P2Image, player2Id}, {NTImage, core::TourNoteKey(tourId)}};
    for (const auto& [image, key] : keys) {
        const bool found =
            notes && hasNote(NoteConnection, NoteDataSet, core::kNotesFile,
                             {QStringLiteral("select * from notes where id=:1"), {key}});
        SetIndicator(image, found ? "info_yes" : "info_no");
    }
    const bool matchNote =
        useFile(MatchNoteConnection, MatchNoteDataSet, kMatchNoteFile) &&
        hasNote(MatchNoteConnection, MatchNoteDataSet, core::kMatchNotesFile,
                {QStringLiteral("select * from notes where id1_p=:1 and id2_p=:2 and id_t=:3 and "
                                "id_r=:4"),
                 {player1Id, player2Id, tourId, roundId}});
    SetIndicator(NMImage, matchNote ? "info_yes" : "info_no");
}

void MatchGridPanel::GridDblClick()
{
    const QPoint cell = Grid->MouseToCell(QPoint(GridMouseX, GridMouseY));
    const int col = cell.x();
    const int row = cell.y();
    if (col < 0 || row <= 0)
        return;
    const QString text = Grid->Cells(col, row);
    if (text.isEmpty())
        return;
    const QString name = CellToPlayerName(text);

    if (col == core::ColPlayer1 || col == core::ColPlayer2) {
        if (core::IsListedName(name, m_state.FocusedPlayer))
            return;
        m_main.PushViewHistory(false);
        m_state.FocusedPlayer = name;
        m_state.TodayTourName.clear();
        // A name that had to be cleaned or looked up starts without the old filter.
        m_main.ShowPlayerView(name != text);
    } else if (col == core::ColTour) {
        if (m_state.ViewMode == core::TourViewMode)
            return;
        m_main.PushViewHistory(false);
        m_state.CurrentTourId = Grid->Cells(core::ColTourId, row).toInt();
        m_state.TodayTourName.clear();
        m_main.ShowTourView();
    } else if (col >= core::ColResult && col <= core::ColOdd2) {
        if (m_state.ViewMode == core::HeadToHeadViewMode)
            return;
        m_main.PushViewHistory(false);
        m_state.PairPlayer1 = CellToPlayerName(Grid->Cells(core::ColPlayer1, row));
        m_state.PairPlayer2 = CellToPlayerName(Grid->Cells(core::ColPlayer2, row));
        m_state.TodayTourName.clear();
        m_main.ShowHeadToHeadView();
    }
}

QString MatchGridPanel::CellToPlayerName(const QString& cellText)
{
    QString s = TrimControls(cellText);
    const qsizetype close = s.indexOf(QStringLiteral(") "));
    if (close >= 0)
        s = s.mid(close + 2);
    if (s.contains(QChar('/'))) {
        // A pair's name as the grid shows it may differ in its initials: "." matches anything.
        QString pattern = s;
        pattern.replace(QChar('.'), QChar('%'));
        db::OpenQuery(
            ADODataSet3,
            core::SqlQuery{QStringLiteral("select name_p from players where name_p like :1"),
                           {QStringLiteral("%") + pattern + QStringLiteral("%")}});
        if (ADODataSet3.RecordCount() > 0)
            s = ADODataSet3.FieldByName("name_p").AsString();
    }
    return s;
}

} // namespace shell
