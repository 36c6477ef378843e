// The three match views of the main window: one player, one tournament, two players.
#include "shell/Main.h"

#include "browser/Games.h"
#include "core/MatchListQuery.h"
#include "core/TourViewButtons.h"
#include "platform/db/DataSetSteps.h"
#include "widgets/Display.h"
#include "widgets/Flags.h"
#include "widgets/Wait.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include <optional>

namespace {

// The cards' caption column: the first card (or the tournament) and the second card.
constexpr int kCardLeft = 8;
constexpr int kSecondCardLeft = 200;

// Tops of the four header lines; the third is the country line.
int LineTop(int line, int dpiStep)
{
    return 78 + 18 * line + dpiStep * (12 * line + 1);
}

void SetCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

// A value label 4 pixels right of its caption label, on its line.
void SetValue(QLabel* value, const QLabel* caption, const QString& text, int gap = 4)
{
    SetCaption(value, text);
    value->move(caption->x() + caption->width() + gap, caption->y());
}

QString OrNA(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

QString OrNR(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("NR") : text;
}

void SetBold(QLabel* label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

// The flag of a code, with the code's name as its hint.
void LoadFlag(QLabel* image, const QString& code, const TMainForm& form)
{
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

void TMainForm::CreateHeaderLabels(QWidget* parent)
{
    QLabel** const labels[] = {&Label1,  &Label2,     &Label3,     &Label4,     &Label5,
                               &Label6,  &Label7,     &Label8,     &Label9,     &Label10,
                               &Label11, &Label12,    &RankLabel1, &RankLabel2, &RankLabel3,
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

void TMainForm::SetBoardsVisible(bool visible)
{
    AllBoard->setVisible(visible);
    for (widgets::TBoard* board : SeasonBoards)
        board->setVisible(visible);
    SetVisible({QuarterFinalBoard, SemiFinalBoard, FinalBoard, WorldChampionshipBoard, DeciderBoard},
               visible);
}

void TMainForm::ShowPlayerView(bool resetFilters)
{
    // Until the filter window has read the new filter, its Apply does nothing; also when the
    // view fails before that, or when another window (the ranking list) asked for the view.
    const TGamesForm::RefreshScope refreshing;
    if (!BeginPlayerView(resetFilters))
        return;
    N1Click(); // a view brings the window back from the tray
    if (GamesForm)
        GamesForm->ReadFilter();
    SetBoardsVisible(true);
    widgets::ProcessPendingMessages();

    // The card.
    const int d = DpiStep;
    db::OpenQuery(ADODataSet1, core::MatchListQuery::PlayerCard(FocusedPlayer));
    const int playerId = ADODataSet1.FieldByName("id_p").AsInteger();
    const db::Field rank = ADODataSet1.FieldByName("rank_p");
    const std::optional<int> ownRank =
        rank.IsNull() ? std::nullopt : std::optional<int>(rank.AsInteger());
    NoteKey = playerId;

    Label2->move(kCardLeft, LineTop(0, d));
    SetBold(Label2, false);
    SetCaption(Label2, LanguageTable[61]);
    SetValue(Label1, Label2, FocusedPlayer);
    Label1->setToolTip(QString());
    Label4->move(kCardLeft, LineTop(1, d));
    SetCaption(Label4, LanguageTable[62]);
    SetValue(Label3, Label4, OrNA(ADODataSet1.FieldByName("date_p").AsString()));
    Label6->move(kCardLeft, 114 + 25 * d);
    SetCaption(Label6, LanguageTable[63]);
    const QString country = ADODataSet1.FieldByName("country_p").AsString();
    SetValue(Label5, Label6, country);
    LoadFlag(Flag1Image, country, *this);
    Flag1Image->move(98 + 7 * d, Label5->y() + d - 2);
    RankLabel1->move(kCardLeft, LineTop(3, d));
    SetCaption(RankLabel1, LanguageTable[60]);
    SetValue(RankLabel2, RankLabel1, OrNR(rank.AsString()));
    PlayerCard = {FocusedPlayer,      Label3->text(),       country,
                  RankLabel2->text(), Flag1Image->pixmap(), Flag1Image->toolTip()};

    SetVisible({Label7, Label8, Label9, Label10, Label11, Label12, RankLabel3, RankLabel4, PoundLabel,
                Flag2Image},
               false);
    SetVisible({Label1, Label2, Label3, Label4, Label5, Label6, RankLabel1, RankLabel2, Flag1Image},
               true);

    // The list.
    const core::SqlQuery list = core::MatchListQuery::PlayerView(ActiveFilter, playerId, ownRank);
    widgets::TWaitForm* wait = widgets::WaitForm;
    if (wait) {
        wait->Progress->setValue(0);
        wait->Progress->hide();
        wait->show();
    }
    widgets::ProcessPendingMessages();
    db::OpenQuery(ADODataSet1, list);
    if (wait) {
        if (ADODataSet1.RecordCount() == 0)
            wait->hide();
        wait->Progress->show();
    }

    FillMatchGrid();
    LayoutToolPanel();
}

void TMainForm::ShowTourView()
{
    if (!BeginTourView())
        return;
    N1Click(); // a view brings the window back from the tray
    if (GamesForm)
        GamesForm->ReadFilter();
    SetBoardsVisible(false);
    widgets::ProcessPendingMessages();
    SetVisible({Label1, Label2, Label3, Label4, Label5, Label6, RankLabel1, RankLabel2, Flag1Image},
               true);
    SetVisible({Label7, Label8, Label9, Label10, Label11, Label12, RankLabel3, RankLabel4, Flag2Image},
               false);

    // The header.
    const int d = DpiStep;
    db::OpenQuery(ADODataSet1, core::MatchListQuery::TourHeader(CurrentTourId));
    Label2->move(kCardLeft, LineTop(0, d));
    SetBold(Label2, false);
    SetCaption(Label2, LanguageTable[67]);
    const QString name = ADODataSet1.FieldByName("name_t").AsString();
    SetValue(Label1, Label2, name);
    Label1->setToolTip(name);
    Label4->move(kCardLeft, LineTop(1, d));
    SetCaption(Label4, LanguageTable[63]);
    const QString country = ADODataSet1.FieldByName("country_t").AsString();
    SetValue(Label3, Label4, country);
    LoadFlag(Flag1Image, country, *this);
    Flag1Image->move(98 + 10 * d, Label3->y() + d - 2);
    Label6->move(kCardLeft, 114 + 25 * d);
    SetCaption(Label6, LanguageTable[69]);
    SetValue(Label5, Label6,
             ADODataSet1.FieldByName("bdate_t").AsString() + QStringLiteral(" - ") +
                 ADODataSet1.FieldByName("edate_t").AsString());
    RankLabel1->move(kCardLeft, LineTop(3, d));
    SetCaption(RankLabel1, LanguageTable[68]);
    SetValue(PoundLabel, RankLabel1, PoundLabel->text());
    const QString prize = ADODataSet1.FieldByName("prize_t").AsString();
    SetValue(RankLabel2, PoundLabel, prize, 1);
    SetVisible({RankLabel1, PoundLabel, RankLabel2}, !prize.isEmpty());

    NoteKey = core::TourNoteKey(CurrentTourId);
    PrevEditionTourId = ADODataSet1.FieldByName("link_t").AsInteger();
    PrevButton->setEnabled(PrevEditionTourId != 0);
    NoteButton->setEnabled(true);
    TourDetButton->setEnabled(true);

    // The list; FillMatchGrid shows the wait window for a longer one.
    db::OpenQuery(ADODataSet1, core::MatchListQuery::TourView(CurrentTourId));
    FillMatchGrid();
    LayoutToolPanel();
    FocusedPlayer.clear();

    // The draw pictures need a main draw of one final and no round of 16 matches.
    QList<int> rounds;
    const db::Field round = ADODataSet1.FieldByName("id_r_g");
    const int records = ADODataSet1.RecordCount();
    ADODataSet1.First();
    for (int i = 0; i < records; ++i) {
        rounds << round.AsInteger();
        ADODataSet1.Next();
    }
    const auto buttons = core::TourViewButtons::FromRounds(CurrentTourId, rounds);
    DrawButton->setEnabled(buttons.DrawButton);
    QButton->setEnabled(buttons.QButton);
}

void TMainForm::ShowHeadToHeadView()
{
    if (!BeginHeadToHeadView())
        return;
    N1Click(); // a view brings the window back from the tray
    if (GamesForm)
        GamesForm->ReadFilter();
    Label1->setToolTip(QString());
    SetBoardsVisible(true);
    widgets::ProcessPendingMessages();
    SetVisible({Label1, Label7, PoundLabel}, false);
    SetVisible({Label2, Label3, Label4, Label5, Label6, Label8, Label9, Label10, Label11, Label12,
                RankLabel1, RankLabel2, RankLabel3, RankLabel4, Flag1Image, Flag2Image},
               true);
    Detail2Button->setEnabled(!PairPlayer1.contains(QChar('/')));

    // The two cards.
    const int d = DpiStep;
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
    const Card cards[2] = {
        {PairPlayer1, kCardLeft, Label2, Label4, Label3, Label6, Label5, Flag1Image, 98 + 12 * d,
         RankLabel1, RankLabel2},
        {PairPlayer2, kSecondCardLeft, Label8, Label10, Label9, Label12, Label11, Flag2Image,
         290 + 54 * d, RankLabel3, RankLabel4},
    };
    for (int i = 0; i < 2; ++i) {
        const Card& card = cards[i];
        db::OpenQuery(ADODataSet1, core::MatchListQuery::PlayerCard(card.name));
        // A name that matches no player gets id 0, and so an empty list.
        PairPlayerIds[i] = ADODataSet1.FieldByName("id_p").AsInteger();
        const QString country = ADODataSet1.FieldByName("country_p").AsString();
        LoadFlag(card.flag, country, *this);
        card.flag->move(card.flagLeft, 112 + 27 * d);

        card.nameLabel->move(card.left, LineTop(0, d));
        SetBold(card.nameLabel, true);
        SetCaption(card.nameLabel, ADODataSet1.FieldByName("name_p").AsString());
        card.bornCaption->move(card.left, LineTop(1, d));
        SetCaption(card.bornCaption, LanguageTable[62]);
        SetValue(card.born, card.bornCaption, OrNA(ADODataSet1.FieldByName("date_p").AsString()));
        card.countryCaption->move(card.left, 114 + 26 * d);
        SetCaption(card.countryCaption, LanguageTable[63]);
        SetValue(card.country, card.countryCaption, country);
        card.rankCaption->move(card.left, LineTop(3, d));
        SetCaption(card.rankCaption, LanguageTable[60]);
        SetValue(card.rank, card.rankCaption, OrNR(ADODataSet1.FieldByName("rank_p").AsString()));
        PairCards[i] = {card.name,        card.born->text(), country,
                        card.rank->text(), card.flag->pixmap(), card.flag->toolTip()};
    }
    FocusedPlayer.clear();

    db::OpenQuery(ADODataSet1,
                  core::MatchListQuery::HeadToHeadView(PairPlayerIds[0], PairPlayerIds[1]));
    FillMatchGrid();
    LayoutToolPanel();
}

QString TMainForm::MainConnectionString() const
{
    return ADOConnection1.ConnectionString();
}

QString TMainForm::UserConnectionString() const
{
    return DataADOConnection.ConnectionString();
}
