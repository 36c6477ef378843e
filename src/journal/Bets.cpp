/*
 * The betting journal dialog: a tab widget holding the bets list page built here and the new-bet
 * and bookmakers pages, all working on the same Bets store. Build checks the journal file, builds
 * the pages, connects their change signals to LoadBets, and loads the list. LoadBets reads every
 * bet row into a fresh shared vector that both m_rows and the grid's row source hold, then fills
 * the counts and sums. The buttons act either on the selected row or on the whole bet that row
 * belongs to, and each write ends by reloading.
 */
#include "journal/Bets.h"

#include "core/BetInput.h"
#include "core/BetSettling.h"
#include "journal/BookmakersPage.h"
#include "journal/NewBetPage.h"
#include "platform/FormatSettings.h"
#include "platform/Resources.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/Labels.h"
#include "widgets/Querystring.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Cells of this column hold a picture name. GridDrawCell draws that bitmap, and GridSelectCell
// turns the name back into a status for the radio buttons.
constexpr int kStatusColumn = 7;

// A panel that paints its colour rather than taking it into its palette. The buttons on it
// would inherit that palette, and the style keeps its drawings of a button in the pixmap
// cache under the palette's key, which is new in every window: each opening of the journal
// left its buttons' pictures there until the cache was full.
class FilledPanel : public QFrame
{
  public:
    FilledPanel(QWidget* parent, const QColor& fill) : QFrame(parent), m_fill(fill) {}

  protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The fill is painted first and the frame after it, so the frame stays visible on top.
        QPainter(this).fillRect(rect(), m_fill);
        QFrame::paintEvent(event);
    }

  private:
    QColor m_fill;
};

QFrame* ColouredPanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& fill)
{
    auto* panel = new FilledPanel(parent, fill);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

// The label is sized to its first text by adjustSize; the default text is "0" for the count and
// sum labels.
QLabel* BoldLabel(QWidget* parent, const char* name, QPoint at, int pixels, const QColor& colour,
                  const QString& text = QStringLiteral("0"))
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Courier New"));
    font.setBold(true);
    font.setPixelSize(pixels);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(at);
    label->adjustSize();
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

// The texts of a list row, made when the grid first shows or reads it: a long journal
// converts only the rows a user looks at.
class BetListSource : public widgets::StringGrid::RowSource
{
  public:
    BetListSource(std::shared_ptr<const std::vector<core::BetRow>> rows, QChar separator)
        : m_rows(std::move(rows)), m_separator(separator)
    {
    }

    // Grid row 0 is the header, so row r reads index r - 1. The header row and any row past the
    // end leave the cells untouched.
    void Fill(int row, QString* cells) override
    {
        const size_t index = static_cast<size_t>(row - 1);
        if (row < 1 || index >= m_rows->size())
            return;
        const core::BetRow& bet = (*m_rows)[index];
        // A row starts a bet when its id differs from the one before. For ids 5, 5, 6, indexes 0
        // and 2 start a bet and index 1 does not.
        const bool first = index == 0 || (*m_rows)[index - 1].id != bet.id;
        auto texts = core::BetListCells(bet, first, m_separator);
        for (size_t col = 0; col < texts.size(); ++col)
            cells[col] = std::move(texts[col]);
    }

  private:
    std::shared_ptr<const std::vector<core::BetRow>> m_rows;
    QChar m_separator;
};

} // namespace

// Opens the journal on the default connection string from core::BetsDatabase.
TBetsForm::TBetsForm(services::Services& owner, const QString& player1, const QString& player2,
                     const QString& tour, const QString& round)
    : TBetsForm(owner, core::BetsDatabase::DefaultConnectionString(), player1, player2, tour, round)
{
}

// The dialog is given lambdas, so the help key (work11 plus the language letter) and the hint
// setting are read from the main window's state when they are used, not when the dialog is built.
TBetsForm::TBetsForm(services::Services& owner, const QString& betsConnectionString,
                     const QString& player1, const QString& player2, const QString& tour,
                     const QString& round)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work11") + m_main.State().LanguageLetter; },
          [this] { return m_main.State().ShowHints; }),
      Bets(betsConnectionString), m_main(owner)
{
    Build(player1, player2, tour, round);
}

TBetsForm::~TBetsForm() = default;

void TBetsForm::Build(const QString& player1, const QString& player2, const QString& tour,
                      const QString& round)
{
    // A file that is not the journal's is named, and what is wrong with it said, before
    // anything reads it.
    Bets.CheckFile();
    const services::MainWindowState& state = m_main.State();
    setObjectName("BetsForm");
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(757, 446);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 757, 446);
    // The bets page is built before the other two, so TabSheet1 exists when the three tabs are
    // added in order.
    CreateBetsPage();
    TabSheet2 = new journal::NewBetPage(Bets, ADOConnection2, m_main);
    TabSheet3 = new journal::BookmakersPage(Bets, m_main);
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    PageControl1->addTab(TabSheet3, QString());
    connect(TabSheet2, &journal::NewBetPage::BetsChanged, this, [this] { LoadBets(); });
    connect(TabSheet3, &journal::BookmakersPage::BetsChanged, this, [this] { LoadBets(); });
    // A change of bookmakers first reloads the new-bet page's bookmaker list, then the bets, whose
    // rows may show those bookmakers.
    connect(TabSheet3, &journal::BookmakersPage::BookmakersChanged, this, [this] {
        TabSheet2->ReloadBookmakers();
        LoadBets();
    });

    // The connection string is set before LoadBets, FillLists and LoadBookmakers below, which may
    // read through it.
    ADOConnection2.SetConnectionString(m_main.MainConnectionString());
    setWindowIcon(platform::Resources::Icon("trayico"));
    const int rowHeight = 20 + 4 * state.DpiStep;
    Grid->SetDefaultRowHeight(rowHeight);
    // The grid grows 14 pixels per DPI step, and its rows 4 pixels per step.
    Grid->resize(Grid->width(), Grid->height() + 14 * state.DpiStep);
    // A player1 of "0" opens the list page; any other value opens the new-bet page, which
    // FillLists fills from the four arguments.
    PageControl1->setCurrentWidget(player1 != QLatin1String("0") ? static_cast<QWidget*>(TabSheet2)
                                                                 : TabSheet1);
    LoadBets();
    // Picture i goes into Images[i], beside RadioButton(i + 3). The order matches GridSelectCell:
    // won, lost, returned, unsettled.
    static const char* const pictures[] = {"betwin", "betlos", "betret", "betunk"};
    for (size_t i = 0; i < Images.size(); ++i)
        Images[i]->setPixmap(platform::Resources::Bitmap(QLatin1String(pictures[i])));
    TabSheet2->FillLists(player1, player2, tour, round);
    TabSheet3->LoadBookmakers();

    dialogs::CenterOnScreen(this);
}

void TBetsForm::CreateBetsPage()
{
    // The page has no parent until PageControl1->addTab takes it in Build.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    Grid = new widgets::StringGrid(TabSheet1);
    Grid->setObjectName("Grid");
    Grid->UseSmallFace();
    Grid->SetFixedRows(1);
    Grid->SetColCount(core::kBetListColumns);
    // Only the header row exists until LoadBets sets the row count.
    Grid->SetRowCount(1);
    Grid->SetRowSelect(true);
    Grid->setGeometry(4, 4, 741, 258);
    Grid->OnCellLook = [this](int col, int row, bool selected) {
        return GridDrawCell(col, row, selected);
    };
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        GridSelectCell(col, row, canSelect);
    };
    CreateCounts();
    CreateSums();
    CreateStatusPanel();
    Panel3 = ColouredPanel(TabSheet1, "Panel3", QRect(612, 268, 133, 146), QColor(255, 229, 229));
    Button12 = Button(Panel3, "Button12", QRect(8, 12, 117, 25));
    Button13 = Button(Panel3, "Button13", QRect(8, 60, 117, 25));
    Button14 = Button(Panel3, "Button14", QRect(8, 108, 117, 25));
    // Each command runs inside dialogs::Guarded. Button10 and Button11 are made by
    // CreateStatusPanel, so that call must come before these connections.
    const auto guarded = [this](QPushButton* button, void (TBetsForm::*command)()) {
        connect(button, &QPushButton::clicked, this,
                [this, command] { dialogs::Guarded([this, command] { (this->*command)(); }); });
    };
    guarded(Button10, &TBetsForm::Button10Click);
    guarded(Button11, &TBetsForm::Button11Click);
    guarded(Button12, &TBetsForm::Button12Click);
    guarded(Button13, &TBetsForm::Button13Click);
    guarded(Button14, &TBetsForm::Button14Click);
}

void TBetsForm::CreateCounts()
{
    Panel2 = ColouredPanel(TabSheet1, "Panel2", QRect(4, 268, 204, 146), QColor(244, 255, 229));
    const QColor maroon(128, 0, 0);
    // The fields are references to the member pointers, so assigning line.caption and line.count
    // in the loop sets Label12 to Label19.
    const struct
    {
        QLabel*& caption;
        QLabel*& count;
        const char* captionName;
        const char* countName;
        const char* text;
        QColor colour;
    } lines[] = {{Label12, Label16, "Label12", "Label16", "+:", QColor(0, 255, 0)},
                 {Label13, Label17, "Label13", "Label17", "-:", QColor(255, 0, 0)},
                 {Label14, Label18, "Label14", "Label18", "=:", QColor(0, 0, 255)},
                 {Label15, Label19, "Label15", "Label19", "?:", QColor(128, 128, 128)}};
    // The lines sit 33 pixels apart: at y 8, 41, 74 and 107.
    int top = 8;
    for (const auto& line : lines) {
        line.caption = BoldLabel(Panel2, line.captionName, QPoint(8, top), 21, line.colour,
                                 QString::fromLatin1(line.text));
        line.count = BoldLabel(Panel2, line.countName, QPoint(44, top), 21, maroon);
        top += 33;
    }
    Label26 = BoldLabel(Panel2, "Label26", QPoint(70, 12), 16, QColor(0, 128, 128));
    // Hidden until LoadBets has a win percentage to show.
    Label26->hide();
}

void TBetsForm::CreateSums()
{
    Panel4 = ColouredPanel(TabSheet1, "Panel4", QRect(212, 268, 196, 146), QColor(229, 249, 255));
    const QColor fuchsia(255, 0, 255);
    // The three captions start empty; FormShow sets them. Each figure label sits 20 pixels below
    // its caption.
    Label20 = BoldLabel(Panel4, "Label20", QPoint(8, 6), 16, fuchsia, QString());
    Label23 = BoldLabel(Panel4, "Label23", QPoint(8, 26), 16, QColor(255, 0, 0));
    Label21 = BoldLabel(Panel4, "Label21", QPoint(8, 52), 16, fuchsia, QString());
    Label24 = BoldLabel(Panel4, "Label24", QPoint(8, 72), 16, QColor(0, 0, 255));
    Label22 = BoldLabel(Panel4, "Label22", QPoint(8, 98), 16, fuchsia, QString());
    Label25 = BoldLabel(Panel4, "Label25", QPoint(8, 118), 16, QColor(128, 128, 128));
}

void TBetsForm::CreateStatusPanel()
{
    Panel1 = ColouredPanel(TabSheet1, "Panel1", QRect(412, 268, 196, 146), QColor(255, 247, 229));
    // QButtonGroup is exclusive by default, so at most one status radio is checked.
    auto* group = new QButtonGroup(Panel1);
    QRadioButton** radios[] = {&RadioButton3, &RadioButton4, &RadioButton5, &RadioButton6};
    // Row i has Image(i + 1) at y 8 + 22i and RadioButton(i + 3) one pixel higher beside it.
    for (int i = 0; i < 4; ++i) {
        Images[static_cast<size_t>(i)] = new QLabel(Panel1);
        Images[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        Images[static_cast<size_t>(i)]->setGeometry(8, 8 + i * 22, 16, 16);
        auto* radio = new QRadioButton(Panel1);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 3));
        radio->setGeometry(30, 7 + i * 22, 158, 17);
        group->addButton(radio);
        *radios[i] = radio;
    }
    Button11 = Button(Panel1, "Button11", QRect(8, 96, 180, 21));
    Button10 = Button(Panel1, "Button10", QRect(8, 119, 180, 21));
}

void TBetsForm::FormShow()
{
    // All texts come from the main window's language texts, so the dialog follows the current
    // language each time it is shown.
    setWindowTitle(m_main.Text(491));
    PageControl1->setTabText(0, m_main.Text(492));
    PageControl1->setTabText(1, m_main.Text(493));
    PageControl1->setTabText(2, m_main.Text(494));
    const struct
    {
        QAbstractButton* button;
        int entry;
    } buttons[] = {{RadioButton3, 506}, {RadioButton4, 507}, {RadioButton5, 508},
                   {RadioButton6, 509}, {Button11, 510},     {Button10, 511},
                   {Button12, 515},     {Button13, 516},     {Button14, 517}};
    for (const auto& b : buttons)
        b.button->setText(m_main.Text(b.entry));
    widgets::SetText(Label20, m_main.Text(512) + QLatin1Char(':'));
    widgets::SetText(Label21, m_main.Text(513) + QLatin1Char(':'));
    widgets::SetText(Label22, m_main.Text(514) + QLatin1Char(':'));
    TabSheet2->SetCaptions();
    TabSheet3->SetCaptions();
}

void TBetsForm::LoadBets()
{
    const int dpi = m_main.State().DpiStep;
    const QChar separator = platform::FormatSettings::DecimalSeparator();
    // A new vector each time. Replacing m_rows drops the form's hold on the old one, while the
    // grid's source for each row holds the new one.
    auto rows = std::make_shared<const std::vector<core::BetRow>>(Bets.Bets());
    m_rows = rows;
    Grid->BeginUpdate();
    Grid->SetColCount(core::kBetListColumns);
    // One row more than there are bets, for the header.
    Grid->SetRowCount(static_cast<int>(rows->size()) + 1);
    // Eleven widths and eleven headers, one for each list column, so both arrays rely on
    // kBetListColumns being 11.
    const int widths[core::kBetListColumns] = {
        30 + 5 * dpi, 60 + 10 * dpi, 120 + 20 * dpi, 120 + 20 * dpi,
        70,           35 + 5 * dpi,  45 + 10 * dpi,  20,
        100,          250,           70 + 12 * dpi};
    const int headers[core::kBetListColumns] = {489, 88, 85, 86, 476, 474, 475, 490, 470, 87, 89};
    for (int col = 0; col < core::kBetListColumns; ++col) {
        Grid->SetColWidths(col, widths[col]);
        Grid->SetCells(col, 0, m_main.Text(headers[col]));
    }
    const auto source = std::make_shared<BetListSource>(rows, separator);
    std::vector<core::BetFigures> figures;
    figures.reserve(rows->size());
    for (size_t i = 0; i < rows->size(); ++i) {
        const core::BetRow& row = (*rows)[i];
        Grid->SetRowSource(static_cast<int>(i) + 1, source);
        // Each row's figures carry its id and its status, read from its flags, for the statistics
        // below.
        figures.push_back({row.id, row.odds, row.stake, core::StatusOfFlags(row.flags)});
    }
    Grid->EndUpdate();
    bool canSelect = false;
    // After a reload the radios again follow the row under the grid's cursor; the `canSelect`
    // result is not used.
    GridSelectCell(Grid->Col(), Grid->Row(), canSelect);

    const core::BetStatisticsTexts texts =
        core::StatisticsTexts(core::ComputeBetStatistics(figures), separator);
    widgets::SetText(Label16, texts.won);
    widgets::SetText(Label17, texts.lost);
    widgets::SetText(Label18, texts.returned);
    widgets::SetText(Label19, texts.unsettled);
    // Shown only when the win-percentage text is not empty.
    Label26->setVisible(!texts.winPercentage.isEmpty());
    widgets::SetText(Label26, texts.winPercentage);
    // geometry().right() + 1 is the label's right edge, so the percentage stands 4 pixels right of
    // the won count and 4 pixels lower.
    Label26->move(Label16->geometry().right() + 1 + 4, Label16->y() + 4);
    widgets::SetText(Label23, texts.staked);
    widgets::SetText(Label24, texts.returnedSum);
    widgets::SetText(Label25, texts.unsettledStakes);
}

widgets::GridCellLook TBetsForm::GridDrawCell(int col, int row, bool selected) const
{
    const services::MainWindowState& state = m_main.State();
    widgets::GridCellLook look;
    // The header row is turquoise; every other row is white.
    look.Fill = row == 0 ? QColor(0, 206, 209) : QColor(Qt::white);
    look.TextAt = {2, 3};
    const QString text = Grid->Cells(col, row);
    // Rows of the status column show the bitmap named by the cell text instead of the text, moved
    // down 2 pixels per DPI step.
    if (col == kStatusColumn && row > 0) {
        look.Picture = platform::Resources::Bitmap(text);
        look.PictureAt = {2, 2 + 2 * state.DpiStep};
    } else {
        look.Text = text;
    }
    if (selected) {
        const QColor cursor = widgets::ColorFromSetting(state.CursorCol);
        if (state.ContrCursor) {
            // The fill covers the picture.
            look.Fill = cursor;
            look.Picture = QPixmap();
            look.TextColor = Qt::white;
        }
        look.Outline = cursor;
    }
    return look;
}

// A cell text that is no known status picture, such as the header's, leaves the radios as they
// are.
void TBetsForm::GridSelectCell(int, int row, bool&)
{
    const std::optional<core::BetStatus> status =
        core::StatusOfPicture(Grid->Cells(kStatusColumn, row));
    if (!status)
        return;
    switch (*status) {
    case core::BetStatus::Unsettled:
        RadioButton6->setChecked(true);
        break;
    case core::BetStatus::Returned:
        RadioButton5->setChecked(true);
        break;
    case core::BetStatus::Won:
        RadioButton3->setChecked(true);
        break;
    case core::BetStatus::Lost:
        RadioButton4->setChecked(true);
        break;
    }
}

const core::BetRow* TBetsForm::SelectedRow() const
{
    const int row = Grid->Row();
    // Returns null before the first load, on the header row, and past the last bet.
    if (!m_rows || row < 1 || row > static_cast<int>(m_rows->size()))
        return nullptr;
    return &(*m_rows)[static_cast<size_t>(row - 1)];
}

const core::BetRow* TBetsForm::SelectedBet() const
{
    const core::BetRow* row = SelectedRow();
    if (!row)
        return nullptr;
    // Walks back to the first row of the run that shares the id. For ids 4, 7, 7, 7 with grid row
    // 4 selected (index 3), it stops at index 1. This relies on a bet's rows being adjacent, as
    // BetListSource also assumes.
    while (row != m_rows->data() && (row - 1)->id == row->id)
        --row;
    return row;
}

void TBetsForm::Button10Click()
{
    // With an empty journal nothing is settled and nothing is reloaded.
    if (!m_rows || m_rows->empty())
        return;
    core::SettleOpenBets(Bets, ADOConnection2);
    LoadBets();
}

void TBetsForm::Button11Click()
{
    const core::BetRow* row = SelectedRow();
    if (!row)
        return;
    // The status is taken from the checked radio. With none checked the method returns without
    // writing. The status is set for the selected row's own leg (id and leg), not for the whole
    // bet.
    core::BetStatus status = core::BetStatus::Unsettled;
    if (RadioButton5->isChecked())
        status = core::BetStatus::Returned;
    else if (RadioButton3->isChecked())
        status = core::BetStatus::Won;
    else if (RadioButton4->isChecked())
        status = core::BetStatus::Lost;
    else if (!RadioButton6->isChecked())
        return;
    Bets.SetStatus({row->id, row->leg}, status);
    LoadBets();
}

void TBetsForm::Button14Click()
{
    const core::BetRow* bet = SelectedBet();
    if (!bet)
        return;
    const int id = bet->id;
    // Deletion is by the bet's id, so every row of the bet goes, and only after the user confirms.
    if (!dialogs::AskYesNo(this,
                           m_main.Text(517) + QStringLiteral(" (ID=") + QString::number(id) +
                               QStringLiteral(")?"),
                           m_main.Text(193)))
        return;
    Bets.DeleteBet(id);
    LoadBets();
}

std::optional<double> TBetsForm::AskFigure(const QString& shown, int prompt,
                                           std::optional<int> (*problem)(const QString&))
{
    QString typed;
    {
        widgets::TQueryForm query(this, &typed, m_main.Text(520), m_main.Text(prompt), shown);
        dialogs::Exec(&query);
    }
    // OK on the shown text changes nothing, so nothing is written.
    if (typed.isEmpty() || typed == shown)
        return std::nullopt;
    // `problem` gives the number of a text entry describing what is wrong, or nothing when the
    // typed text is acceptable.
    if (const std::optional<int> entry = problem(typed)) {
        dialogs::ShowError(this, m_main.Text(*entry), m_main.Text(1));
        return std::nullopt;
    }
    return core::ReadDecimal(typed);
}

void TBetsForm::Button12Click()
{
    const core::BetRow* bet = SelectedBet();
    if (!bet)
        return;
    const int id = bet->id;
    // The stake belongs to the bet, so the shown value is read from column 6 of the bet's first
    // row: grid row = offset of that row + 1.
    const QString shown = Grid->Cells(6, static_cast<int>(bet - m_rows->data()) + 1);
    if (const std::optional<double> stake = AskFigure(shown, 518, core::betinput::StakeProblem)) {
        Bets.SetStake(id, *stake);
        LoadBets();
    }
}

void TBetsForm::Button13Click()
{
    const core::BetRow* row = SelectedRow();
    if (!row)
        return;
    const core::BetKey key{row->id, row->leg};
    // The odds belong to a leg, so the value shown is column 5 of the selected row, and the write
    // uses that row's id and leg.
    if (const std::optional<double> odds =
            AskFigure(Grid->Cells(5, Grid->Row()), 519, core::betinput::OddsProblem)) {
        Bets.SetOdds(key, *odds);
        LoadBets();
    }
}
