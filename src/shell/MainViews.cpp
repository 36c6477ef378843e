// The three match views of the main window: one player, one tournament, two players.
#include "shell/MatchViews.h"

#include "shell/ContextPanel.h"
#include "shell/MatchGridPanel.h"
#include "shell/ShellState.h"
#include "shell/ViewHeader.h"
#include "shell/ViewHost.h"
#include "shell/WholeRunWindows.h"

#include "browser/Games.h"
#include "core/MatchListQuery.h"
#include "core/TourViewButtons.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Display.h"
#include "widgets/Flags.h"
#include "widgets/Labels.h"
#include "widgets/ShownText.h"
#include "widgets/Wait.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <optional>

using widgets::SetAfter;
using widgets::SetBold;
using widgets::SetText;

namespace {

// The cards' caption column: the first card (or the tournament) and the second card.
constexpr int kCardLeft = 8;
constexpr int kSecondCardLeft = 200;
constexpr int kCardGap = 8;

// Tops of the four header lines; the third is the country line.
int LineTop(int line, int dpiStep)
{
    return 78 + 18 * line + dpiStep * (12 * line + 1);
}

// An empty field shows as N/A. OrNR below does the same with NR, for a missing rank.
QString OrNA(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

QString OrNR(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("NR") : text;
}

// The flag of a code, with the code's name as its hint.
void LoadFlag(QLabel* image, const QString& code, const services::MainWindowState& form)
{
    // The flag loader takes the language table and the category names as string lists, so both are
    // copied on each call.
    QStringList texts;
    texts.reserve(core::LanguageTable::kSize);
    for (int n = 0; n < core::LanguageTable::kSize; ++n)
        texts << form.LanguageTable[n];
    const QStringList categories(form.CategoryNames.begin(), form.CategoryNames.end());
    widgets::LoadFlagImage(image, code, texts, categories);
}

void SetVisible(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

} // namespace

namespace shell {

// All nineteen header labels, the two flag images among them, are created on the parent and start
// hidden. Each view then shows only the ones it fills.
ViewHeader::ViewHeader(QWidget* parent)
{
    QLabel** const labels[] = {&Label1,     &Label2,     &Label3,     &Label4,     &Label5,
                               &Label6,     &Label7,     &Label8,     &Label9,     &Label10,
                               &Label11,    &Label12,    &RankLabel1, &RankLabel2, &RankLabel3,
                               &RankLabel4, &PoundLabel, &Flag1Image, &Flag2Image};
    for (QLabel** label : labels) {
        *label = new QLabel(parent);
        (*label)->hide();
    }
    // The name of the player or the tournament stands out.
    SetBold(Label1, true);
    Flag1Image->resize(25, 17);
    Flag2Image->resize(25, 17);
}

void ViewHeader::ApplyLanguage()
{
    // The label holds the single character U+00A3. adjustSize makes its width fit that one
    // character.
    PoundLabel->setText(QString(QChar(0xA3)));
    PoundLabel->adjustSize();
}

// Hides the same nineteen labels the constructor creates.
void ViewHeader::Hide()
{
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9,
                          Label10, Label11, Label12, RankLabel1, RankLabel2, RankLabel3, RankLabel4,
                          PoundLabel, Flag1Image, Flag2Image})
        label->hide();
}

// ADODataSet1 is the same shared data set the match grid panel reads. Each query opened here
// replaces the records the grid fills from and selects in.
MatchViews::MatchViews(services::Services& main, const WholeRunWindows& windows,
                       const ViewHost& host, ViewHeader& header, MatchGridPanel& grid,
                       ContextPanel& context)
    : m_state(ShellState::ViewState(main)), m_windows(windows), m_host(host), m_header(header),
      m_grid(grid), m_context(context), ADODataSet1(main.ShownMatches())
{
}

void MatchViews::ShowPlayerView(bool resetFilters)
{
    // Until the filter window has read the new filter, its Apply does nothing; also when the
    // view fails before that, or when another window (the ranking list) asked for the view.
    const TGamesForm::RefreshScope refreshing(m_windows.Games());
    if (!m_state.BeginPlayerView(resetFilters))
        return;
    m_host.RestoreFromTray();
    if (m_windows.Games())
        m_windows.Games()->ReadFilter();
    // The score boards are shown for player views. Pending events run before the queries below
    // take the thread.
    m_host.SetBoardsVisible(true);
    widgets::ProcessPendingMessages();

    // The card.
    const int d = m_state.DpiStep;
    // The card query for the focused player. Its id keys both the notes and the list query below.
    db::OpenQuery(ADODataSet1, core::MatchListQuery::PlayerCard(m_state.FocusedPlayer));
    const int playerId = ADODataSet1.FieldByName("id_p").AsInteger();
    const db::Field rank = ADODataSet1.FieldByName("rank_p");
    // A null rank is passed on as no rank at all, not as 0.
    const std::optional<int> ownRank =
        rank.IsNull() ? std::nullopt : std::optional<int>(rank.AsInteger());
    m_state.NoteKey = playerId;

    m_header.Label2->move(kCardLeft, LineTop(0, d));
    SetBold(m_header.Label2, false);
    SetText(m_header.Label2, m_state.LanguageTable[61]);
    SetAfter(m_header.Label1, m_header.Label2, m_state.FocusedPlayer);
    m_header.Label1->setToolTip(QString());
    m_header.Label4->move(kCardLeft, LineTop(1, d));
    SetText(m_header.Label4, m_state.LanguageTable[62]);
    SetAfter(m_header.Label3, m_header.Label4, OrNA(ADODataSet1.FieldByName("date_p").AsString()));
    // This is the third line: 114 + 25 * d equals LineTop(2, d), for example 139 at step 1.
    m_header.Label6->move(kCardLeft, 114 + 25 * d);
    SetText(m_header.Label6, m_state.LanguageTable[63]);
    const QString country = ADODataSet1.FieldByName("country_p").AsString();
    SetAfter(m_header.Label5, m_header.Label6, country);
    LoadFlag(m_header.Flag1Image, country, m_state);
    // The flag sits at a fixed left and follows the country label's top, shifted by d - 2.
    m_header.Flag1Image->move(98 + 7 * d, m_header.Label5->y() + d - 2);
    m_header.RankLabel1->move(kCardLeft, LineTop(3, d));
    SetText(m_header.RankLabel1, m_state.LanguageTable[60]);
    SetAfter(m_header.RankLabel2, m_header.RankLabel1, OrNR(rank.AsString()));
    // The card is stored from the texts as shown, so N/A and NR stand in it where the fields were
    // empty.
    m_state.PlayerCard = {
        m_state.FocusedPlayer,       m_header.Label3->text(),       country,
        m_header.RankLabel2->text(), m_header.Flag1Image->pixmap(), m_header.Flag1Image->toolTip()};

    // The second card and the tournament's prize line are hidden; only the first card's nine
    // labels show.
    SetVisible({m_header.Label7, m_header.Label8, m_header.Label9, m_header.Label10,
                m_header.Label11, m_header.Label12, m_header.RankLabel3, m_header.RankLabel4,
                m_header.PoundLabel, m_header.Flag2Image},
               false);
    SetVisible({m_header.Label1, m_header.Label2, m_header.Label3, m_header.Label4, m_header.Label5,
                m_header.Label6, m_header.RankLabel1, m_header.RankLabel2, m_header.Flag1Image},
               true);

    // The list.
    const core::SqlQuery list =
        core::MatchListQuery::PlayerView(m_state.ActiveFilter, playerId, ownRank);
    widgets::TWaitForm* wait = m_windows.Wait();
    const widgets::WaitEndsWithFailure waitEnds(wait);
    // The progress bar is reset and hidden while the list query itself runs.
    if (wait) {
        wait->Progress->setValue(0);
        wait->Progress->hide();
        wait->show();
    }
    widgets::ProcessPendingMessages();
    db::OpenQuery(ADODataSet1, list);
    if (wait) {
        // With no records, FillMatchGrid returns before FillRows, which is what hides the wait
        // window otherwise. So it is hidden here.
        if (ADODataSet1.RecordCount() == 0)
            wait->hide();
        // Shown again for FillRows, which sets its maximum to the record count.
        wait->Progress->show();
    }

    m_grid.FillMatchGrid();
    m_context.LayoutToolPanel();
}

void MatchViews::ShowTourView()
{
    if (!m_state.BeginTourView())
        return;
    m_host.RestoreFromTray();
    if (m_windows.Games())
        m_windows.Games()->ReadFilter();
    // Tournament views have no score boards.
    m_host.SetBoardsVisible(false);
    widgets::ProcessPendingMessages();
    // PoundLabel is in neither list: its visibility follows the prize further down.
    SetVisible({m_header.Label1, m_header.Label2, m_header.Label3, m_header.Label4, m_header.Label5,
                m_header.Label6, m_header.RankLabel1, m_header.RankLabel2, m_header.Flag1Image},
               true);
    SetVisible({m_header.Label7, m_header.Label8, m_header.Label9, m_header.Label10,
                m_header.Label11, m_header.Label12, m_header.RankLabel3, m_header.RankLabel4,
                m_header.Flag2Image},
               false);

    // The header.
    const int d = m_state.DpiStep;
    db::OpenQuery(ADODataSet1, core::MatchListQuery::TourHeader(m_state.CurrentTourId));
    m_header.Label2->move(kCardLeft, LineTop(0, d));
    SetBold(m_header.Label2, false);
    SetText(m_header.Label2, m_state.LanguageTable[67]);
    const QString name = ADODataSet1.FieldByName("name_t").AsString();
    SetAfter(m_header.Label1, m_header.Label2, name);
    m_header.Label1->setToolTip(widgets::Shown(m_header.Label1, name));
    m_header.Label4->move(kCardLeft, LineTop(1, d));
    SetText(m_header.Label4, m_state.LanguageTable[63]);
    const QString country = ADODataSet1.FieldByName("country_t").AsString();
    SetAfter(m_header.Label3, m_header.Label4, country);
    LoadFlag(m_header.Flag1Image, country, m_state);
    // Here the country is the second line, so the flag follows Label3 rather than Label5.
    m_header.Flag1Image->move(98 + 10 * d, m_header.Label3->y() + d - 2);
    m_header.Label6->move(kCardLeft, 114 + 25 * d);
    SetText(m_header.Label6, m_state.LanguageTable[69]);
    // The date line reads as start and end date joined by " - ".
    SetAfter(m_header.Label5, m_header.Label6,
             ADODataSet1.FieldByName("bdate_t").AsString() + QStringLiteral(" - ") +
                 ADODataSet1.FieldByName("edate_t").AsString());
    m_header.RankLabel1->move(kCardLeft, LineTop(3, d));
    SetText(m_header.RankLabel1, m_state.LanguageTable[68]);
    // The pound sign is placed after the prize caption and keeps its own text. The prize then
    // follows the sign.
    SetAfter(m_header.PoundLabel, m_header.RankLabel1, m_header.PoundLabel->text());
    const QString prize = ADODataSet1.FieldByName("prize_t").AsString();
    SetAfter(m_header.RankLabel2, m_header.PoundLabel, prize, 1);
    // A tournament without a prize shows no prize line at all, caption and sign included.
    SetVisible({m_header.RankLabel1, m_header.PoundLabel, m_header.RankLabel2}, !prize.isEmpty());

    m_state.NoteKey = core::TourNoteKey(m_state.CurrentTourId);
    // A link_t of 0 means there is no previous edition, and the Prev button is disabled.
    m_state.PrevEditionTourId = ADODataSet1.FieldByName("link_t").AsInteger();
    m_context.PrevButton->setEnabled(m_state.PrevEditionTourId != 0);
    m_context.NoteButton->setEnabled(true);
    m_context.TourDetButton->setEnabled(true);

    // The list; FillMatchGrid shows the wait window for a longer one.
    db::OpenQuery(ADODataSet1, core::MatchListQuery::TourView(m_state.CurrentTourId));
    m_grid.FillMatchGrid();
    m_context.LayoutToolPanel();
    // Cleared after the fill. A double click on any player cell then opens that player, since
    // GridDblClick returns early only for a name that matches FocusedPlayer.
    m_state.FocusedPlayer.clear();

    // The draw pictures need a main draw of one final and no round of 16 matches.
    QList<int> rounds;
    const db::Field round = ADODataSet1.FieldByName("id_r_g");
    const int records = ADODataSet1.RecordCount();
    // FillRows leaves the cursor past the last record, so the walk over the round ids starts again
    // from the first.
    ADODataSet1.First();
    for (int i = 0; i < records; ++i) {
        rounds << round.AsInteger();
        ADODataSet1.Next();
    }
    // The Draw and Q buttons are enabled from the list of round ids, one per match of the
    // tournament.
    const auto buttons = core::TourViewButtons::FromRounds(m_state.CurrentTourId, rounds);
    m_context.DrawButton->setEnabled(buttons.DrawButton);
    m_context.QButton->setEnabled(buttons.QButton);
}

void MatchViews::ShowHeadToHeadView()
{
    if (!m_state.BeginHeadToHeadView())
        return;
    m_host.RestoreFromTray();
    if (m_windows.Games())
        m_windows.Games()->ReadFilter();
    m_header.Label1->setToolTip(QString());
    m_host.SetBoardsVisible(true);
    widgets::ProcessPendingMessages();
    // In this view the names go into Label2 and Label8 in bold, so Label1 and Label7 stay hidden.
    SetVisible({m_header.Label1, m_header.Label7, m_header.PoundLabel}, false);
    SetVisible({m_header.Label2, m_header.Label3, m_header.Label4, m_header.Label5, m_header.Label6,
                m_header.Label8, m_header.Label9, m_header.Label10, m_header.Label11,
                m_header.Label12, m_header.RankLabel1, m_header.RankLabel2, m_header.RankLabel3,
                m_header.RankLabel4, m_header.Flag1Image, m_header.Flag2Image},
               true);
    // A first name containing '/' disables Detail2. CellToPlayerName treats such names as pairs.
    m_context.Detail2Button->setEnabled(!m_state.PairPlayer1.contains(QChar('/')));

    // The two cards.
    const int d = m_state.DpiStep;
    // The Card struct binds each card's labels and positions, so one loop fills both cards alike.
    // Its name field refers to the state's own string.
    struct Card
    {
        const QString& name;
        int left;
        QLabel* nameLabel;
        QLabel* bornCaption;
        QLabel* born;
        QLabel* countryCaption;
        QLabel* country;
        QLabel* flag;
        int flagLeft;
        QLabel* rankCaption;
        QLabel* rank;
    };
    // The second card starts at 200. Its flag's left is 290 + 54 * d, against 98 + 12 * d for the
    // first.
    const Card cards[2] = {
        {m_state.PairPlayer1, kCardLeft, m_header.Label2, m_header.Label4, m_header.Label3,
         m_header.Label6, m_header.Label5, m_header.Flag1Image, 98 + 12 * d, m_header.RankLabel1,
         m_header.RankLabel2},
        {m_state.PairPlayer2, kSecondCardLeft, m_header.Label8, m_header.Label10, m_header.Label9,
         m_header.Label12, m_header.Label11, m_header.Flag2Image, 290 + 54 * d, m_header.RankLabel3,
         m_header.RankLabel4},
    };
    for (int i = 0; i < 2; ++i) {
        const Card& card = cards[i];
        // Each card query replaces the data set's records. The list query at the end replaces them
        // again.
        db::OpenQuery(ADODataSet1, core::MatchListQuery::PlayerCard(card.name));
        // A name that matches no player gets id 0, and so an empty list.
        m_state.PairPlayerIds[i] = ADODataSet1.FieldByName("id_p").AsInteger();
        const QString country = ADODataSet1.FieldByName("country_p").AsString();
        LoadFlag(card.flag, country, m_state);
        // Both flags share one top, 112 + 27 * d, rather than following their country labels.
        card.flag->move(card.flagLeft, 112 + 27 * d);

        card.nameLabel->move(card.left, LineTop(0, d));
        SetBold(card.nameLabel, true);
        // The first name stops short of the second card.
        const int room =
            i == 0 ? kSecondCardLeft - kCardLeft - kCardGap : widgets::LineRoom(card.nameLabel);
        widgets::SetShownName(card.nameLabel, ADODataSet1.FieldByName("name_p").AsString(), room);
        card.bornCaption->move(card.left, LineTop(1, d));
        SetText(card.bornCaption, m_state.LanguageTable[62]);
        SetAfter(card.born, card.bornCaption, OrNA(ADODataSet1.FieldByName("date_p").AsString()));
        // The country line here is at 114 + 26 * d, which is d pixels lower than in the player
        // view.
        card.countryCaption->move(card.left, 114 + 26 * d);
        SetText(card.countryCaption, m_state.LanguageTable[63]);
        SetAfter(card.country, card.countryCaption, country);
        card.rankCaption->move(card.left, LineTop(3, d));
        SetText(card.rankCaption, m_state.LanguageTable[60]);
        SetAfter(card.rank, card.rankCaption, OrNR(ADODataSet1.FieldByName("rank_p").AsString()));
        // Stored from the shown texts, so N/A and NR are kept as in the player card.
        m_state.PairCards[i] = {card.name,         card.born->text(),   country,
                                card.rank->text(), card.flag->pixmap(), card.flag->toolTip()};
    }
    m_state.FocusedPlayer.clear();

    // The list query takes both ids resolved by the loop.
    db::OpenQuery(ADODataSet1, core::MatchListQuery::HeadToHeadView(m_state.PairPlayerIds[0],
                                                                    m_state.PairPlayerIds[1]));
    m_grid.FillMatchGrid();
    m_context.LayoutToolPanel();
}

} // namespace shell
