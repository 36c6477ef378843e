/*
 * Builds the new-bet page: pick lists of players, tournament, round, bet type and bookmaker, boxes
 * for value, odds and stake, and a grid of the accumulator legs being collected. FillLists must
 * run after construction to load the lists from the main database and the journal; it then brings
 * the dependent captions and visible controls in line and draws the legs. Button1 stores a single
 * bet, Button2 adds the inputs as a leg, Button8 removes the selected leg and Button9 places the
 * legs as one bet. Each storing command normalises its number boxes, checks the form through
 * core::betinput and, on a failure, shows its message and focuses the control concerned.
 */
#include "journal/NewBetPage.h"

#include "core/BetEdits.h"
#include "core/Bets.h"
#include "core/BetsDatabase.h"
#include "journal/StripedGridPainter.h"
#include "journal/UpDown.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/db/DataSet.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"
#include "widgets/ShownComboBox.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"
#include "widgets/TextLimit.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include <algorithm>
#include <initializer_list>

namespace journal {

namespace {

// The platform's decimal separator, used both to normalise typed numbers and to write values and
// odds into the grid.
QChar Separator()
{
    return platform::FormatSettings::DecimalSeparator();
}

// A control at its place on the page, in pixels at 96 dots per inch.
template <typename Control>
Control* Place(Control* control, QWidget* page, int left, int top, int width, int height)
{
    // Giving the control the page as parent makes the page own it, so controls created without a
    // parent are deleted with the page.
    control->setParent(page);
    control->setGeometry(left, top, width, height);
    return control;
}

// Labels stand 16 pixels above their control.
QLabel* LabelAbove(QWidget* page, const QWidget* control)
{
    auto* label = new QLabel(page);
    // The label takes the control's left edge and width, is 15 pixels high and ends one pixel
    // above the control: a box at top 24 gets its label at top 8.
    label->setGeometry(control->x(), control->y() - 16, control->width(), 15);
    return label;
}

widgets::ShownComboBox* PickList(int visibleRows)
{
    auto* list = new widgets::ShownComboBox;
    // visibleRows is how many entries the open list shows before it scrolls.
    list->setMaxVisibleItems(visibleRows);
    return list;
}

// The names of the query's first column as a list model: a list of thousands of players
// costs several times as much item by item, and the two player lists share one model.
QStringListModel* Names(QObject* owner, db::Connection& connection, const QString& sql)
{
    db::RowReader reader(connection, sql);
    QStringList names;
    while (reader.Next())
        names << reader.Text(0);
    // The model is owned by owner, so it lives as long as the page and can be shared by several
    // lists.
    return new QStringListModel(names, owner);
}

void Fill(widgets::ShownComboBox* list, QStringListModel* names, const QString& chosen)
{
    list->SetTexts(names);
    // indexOf gives -1 for a name not in the list, which leaves the list with nothing chosen.
    list->setCurrentIndex(names->stringList().indexOf(chosen));
}

double Number(const QLineEdit* box)
{
    // Text that does not read as a decimal counts as 0.
    return core::ReadDecimal(box->text()).value_or(0);
}

} // namespace

NewBetPage::NewBetPage(core::BetsDatabase& bets, db::Connection& main, services::Services& owner,
                       QWidget* parent)
    : QWidget(parent), m_bets(bets), m_main(main), m_owner(owner)
{
    setObjectName("TabSheet2");
    CreateControls();
}

void NewBetPage::CreateControls()
{
    ComboBox1 = Place(PickList(24), this, 8, 24, 217, 21);
    ComboBox2 = Place(PickList(24), this, 248, 24, 217, 21);
    // The date starts at today.
    DateTimePicker1 = Place(new QDateEdit(platform::Clock::Today()), this, 480, 24, 145, 21);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DateTimePicker1->setCalendarPopup(true);
    ComboBox5 = Place(PickList(24), this, 8, 64, 345, 21);
    ComboBox6 = Place(PickList(20), this, 368, 64, 97, 21);
    ComboBox4 = Place(PickList(10), this, 480, 64, 145, 21);
    ComboBox3 = Place(PickList(10), this, 8, 104, 97, 21);
    // The value box starts at "0" and the odds box (Edit3) at "1", the same texts ResetInputs
    // writes back.
    Edit1 = Place(new QLineEdit(QStringLiteral("0")), this, 112, 104, 57, 21);
    // The spinner buttons step m_valuePosition and m_oddsPosition; see UpDown1Click and
    // UpDown2Click.
    UpDown1 = Place(new UpDown(nullptr), this, 169, 104, 17, 21);
    Label11 = Place(new QLabel, this, 192, 112, 97, 15);
    Label11->setAlignment(Qt::AlignRight | Qt::AlignTop);
    RadioButton1 = Place(new QRadioButton, this, 296, 100, 249, 17);
    RadioButton2 = Place(new QRadioButton, this, 296, 120, 249, 17);
    RadioButton1->setChecked(true);
    Edit3 = Place(new QLineEdit(QStringLiteral("1")), this, 8, 144, 49, 21);
    UpDown2 = Place(new UpDown(nullptr), this, 57, 144, 17, 21);
    Edit2 = Place(new QLineEdit, this, 80, 144, 73, 21);
    Button1 = Place(new QPushButton, this, 8, 176, 97, 25);
    Button2 = Place(new QPushButton, this, 120, 176, 153, 25);
    ComboGrid = Place(new widgets::StringGrid, this, 4, 208, 741, 172);
    Button8 = Place(new QPushButton, this, 10, 388, 137, 25);
    Button9 = Place(new QPushButton, this, 600, 388, 137, 25);

    Label1 = LabelAbove(this, ComboBox1);
    Label2 = LabelAbove(this, ComboBox2);
    Label3 = LabelAbove(this, DateTimePicker1);
    Label4 = LabelAbove(this, ComboBox5);
    Label5 = LabelAbove(this, ComboBox6);
    Label6 = LabelAbove(this, ComboBox4);
    Label7 = LabelAbove(this, ComboBox3);
    Label8 = LabelAbove(this, Edit1);
    Label8->resize(74, 15); // "Handicap:" is wider than its box
    Label9 = LabelAbove(this, Edit3);
    Label10 = LabelAbove(this, Edit2);
    // The value inputs and the accumulator controls start hidden; ComboBox3Change and LoadCombo
    // show them when the chosen type or the leg list calls for them.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{Edit1, UpDown1, Label8, ComboGrid, Button8, Button9})
        hidden->hide();
    const auto& lt = m_owner.State().LanguageTable;
    // Each number box refuses text longer than widgets::kMostBoxCharacters, with message entry
    // 546.
    for (QLineEdit* box : {Edit1, Edit2, Edit3})
        widgets::RefuseLongText(box, widgets::kMostBoxCharacters, lt[546], lt[1]);

    const int dpiStep = m_owner.State().DpiStep;
    ComboGrid->UseSmallFace();
    ComboGrid->SetDefaultRowHeight(20 + 4 * dpiStep);
    ComboGrid->SetFixedRows(1);
    ComboGrid->SetRowSelect(true);
    ComboGrid->SetColCount(8);
    InstallStripedPainter(*ComboGrid, Stripes::Accumulator, m_owner.State());

    // Wraps a member handler into a slot that runs it inside dialogs::Guarded.
    auto guarded = [this](void (NewBetPage::*handler)()) {
        return [this, handler] { dialogs::Guarded([this, handler] { (this->*handler)(); }); };
    };
    // Both player lists feed the pick radios' captions, since each radio names one player.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
    // The spinner clicks are connected directly, without dialogs::Guarded.
    connect(UpDown1, &UpDown::Clicked, this, &NewBetPage::UpDown1Click);
    connect(UpDown2, &UpDown::Clicked, this, &NewBetPage::UpDown2Click);
    connect(Button1, &QPushButton::clicked, this, guarded(&NewBetPage::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&NewBetPage::Button2Click));
    connect(Button8, &QPushButton::clicked, this, guarded(&NewBetPage::Button8Click));
    connect(Button9, &QPushButton::clicked, this, guarded(&NewBetPage::Button9Click));
}

// A type name wider than the designed list ("First frame winner" in a wider font) widens
// it, and the value box beside it moves along, up to the pick label's room.
void NewBetPage::WidenTypeList()
{
    constexpr int designed = 97;
    constexpr int mostExtra = 60;
    // A size hint of 130 gives 33 extra pixels: the list becomes 130 wide and the value box, its
    // spinner and its label move 33 to the right; a hint of 180 is capped at 60 extra.
    const int extra = std::clamp(ComboBox3->sizeHint().width() - designed, 0, mostExtra);
    ComboBox3->resize(designed + extra, ComboBox3->height());
    for (QWidget* beside : std::initializer_list<QWidget*>{Edit1, UpDown1, Label8})
        beside->move(beside->x() + extra, beside->y());
}

void NewBetPage::FillLists(const QString& player1, const QString& player2, const QString& tour,
                           const QString& round)
{
    // Signals stay blocked while the lists fill, so no change handler runs on half-filled lists;
    // the handlers are called directly at the end.
    const QSignalBlocker block1(ComboBox1), block2(ComboBox2), block3(ComboBox3);
    // One model serves both player lists.
    QStringListModel* players = Names(this, m_main, core::betedits::PlayerNamesSql());
    Fill(ComboBox1, players, player1);
    Fill(ComboBox2, players, player2);
    Fill(ComboBox5, Names(this, m_main, core::betedits::TourNamesSql()), tour);
    Fill(ComboBox6, Names(this, m_main, core::betedits::RoundNamesSql()), round);
    for (const core::BetTypeRow& type : m_bets.Types())
        ComboBox3->addItem(type.name, type.id);
    ComboBox3->setCurrentIndex(ComboBox3->count() > 0 ? 0 : -1);
    WidenTypeList();
    ReloadBookmakers();
    ComboBox1Change();
    ComboBox3Change();
    LoadCombo();
}

void NewBetPage::SetCaptions()
{
    const auto& lt = m_owner.State().LanguageTable;
    const std::pair<QLabel*, int> labels[] = {
        {Label1, 85},  {Label2, 86},  {Label3, 88},  {Label4, 87},   {Label5, 89},
        {Label6, 470}, {Label7, 473}, {Label9, 474}, {Label10, 475}, {Label11, 476}};
    for (const auto& [label, entry] : labels)
        label->setText(lt[entry] + ':');
    Button1->setText(lt[477]);
    Button2->setText(lt[478]);
    Button8->setText(lt[504]);
    Button9->setText(lt[505]);
}

void NewBetPage::ReloadBookmakers()
{
    // The chosen bookmaker is kept across the reload by id; if it is gone, findData gives -1 and
    // nothing is chosen. With nothing chosen before, a lone bookmaker is chosen by itself.
    const QVariant chosen = ComboBox4->currentData();
    ComboBox4->clear();
    for (const core::Bookmaker& bookmaker : m_bets.Bookmakers())
        ComboBox4->addItem(bookmaker.name, bookmaker.id);
    if (chosen.isValid())
        ComboBox4->setCurrentIndex(ComboBox4->findData(chosen));
    else
        ComboBox4->setCurrentIndex(ComboBox4->count() == 1 ? 0 : -1);
}

int NewBetPage::ChosenType() const
{
    // With nothing chosen the data is an invalid QVariant, which reads as 0.
    return ComboBox3->currentData().toInt();
}

void NewBetPage::ComboBox1Change()
{
    const auto& lt = m_owner.State().LanguageTable;
    const auto caption = [](const QComboBox* list, const QString& none) {
        // With no player chosen, the radio shows the caption of entry 85 or 86 instead of a name.
        return list->currentIndex() >= 0 ? widgets::CurrentWholeText(list) : none;
    };
    RadioButton1->setText(widgets::Shown(RadioButton1, caption(ComboBox1, lt[85])));
    RadioButton2->setText(widgets::Shown(RadioButton2, caption(ComboBox2, lt[86])));
}

void NewBetPage::ComboBox3Change()
{
    // The chosen type decides which inputs apply: the value box, the second player and round, and
    // the pick radios; it also gives the value label's caption.
    const core::BetTypeInputs inputs = core::InputsOfBetType(ChosenType());
    for (QWidget* control : std::initializer_list<QWidget*>{Edit1, Label8, UpDown1})
        control->setVisible(inputs.valueBox);
    for (QWidget* control : std::initializer_list<QWidget*>{ComboBox2, Label2, ComboBox6, Label5})
        control->setVisible(inputs.secondPlayerAndRound);
    for (QWidget* control : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, Label11})
        control->setVisible(inputs.pickRadios);
    Label8->setText(m_owner.State().LanguageTable[inputs.valueLabelEntry] + ':');
}

void NewBetPage::UpDown1Click(bool up)
{
    using namespace core::betinput;
    // The spinner moves its own position and writes that position's text; typing into the box does
    // not move the position.
    m_valuePosition = Step(ValueSpinner, m_valuePosition, up);
    Edit1->setText(SpinnerText(ValueSpinner, m_valuePosition));
}

void NewBetPage::UpDown2Click(bool up)
{
    using namespace core::betinput;
    m_oddsPosition = Step(OddsSpinner, m_oddsPosition, up);
    Edit3->setText(SpinnerText(OddsSpinner, m_oddsPosition));
}

void NewBetPage::NormalizeNumber(QLineEdit* box) const
{
    box->setText(core::betinput::WithSeparator(box->text(), Separator()));
}

std::optional<int> NewBetPage::ChosenBookmaker()
{
    if (ComboBox4->currentIndex() < 0)
        return std::nullopt;
    const int id = ComboBox4->currentData().toInt();
    // Id 0, or a bookmaker no longer in the journal, counts as none, so a bookmaker deleted since
    // the list was filled is never used.
    if (id == 0 || !core::betedits::BookmakerExists(m_bets, id))
        return std::nullopt;
    return id;
}

core::betinput::Form NewBetPage::ReadForm()
{
    core::betinput::Form form;
    form.value = Edit1->text();
    form.odds = Edit3->text();
    form.stake = Edit2->text();
    form.player1 = widgets::CurrentWholeText(ComboBox1);
    form.player2 = widgets::CurrentWholeText(ComboBox2);
    form.player1Chosen = ComboBox1->currentIndex() >= 0;
    form.player2Chosen = ComboBox2->currentIndex() >= 0;
    // isHidden reflects the control's own hidden flag, set by ComboBox3Change, whether or not the
    // page itself is on screen.
    form.secondPlayerShown = !ComboBox2->isHidden();
    form.tourChosen = ComboBox5->currentIndex() >= 0;
    form.roundChosen = ComboBox6->currentIndex() >= 0;
    form.bookmakerChosen = ChosenBookmaker().has_value();
    return form;
}

bool NewBetPage::Refused(const std::optional<core::betinput::Failure>& failure)
{
    if (!failure)
        return false;
    const auto& lt = m_owner.State().LanguageTable;
    dialogs::ShowError(this, lt[failure->entry], lt[1]);
    QWidget* controls[] = {Edit1,     Edit3,     Edit2,     ComboBox1,
                           ComboBox2, ComboBox5, ComboBox6, ComboBox4};
    // failure->focus indexes this array, so the array's order must follow the values of that
    // focus.
    QWidget* control = controls[static_cast<int>(failure->focus)];
    // A hidden control cannot take the focus, so it is skipped.
    if (!control->isHidden())
        control->setFocus();
    return true;
}

core::BetRow NewBetPage::MatchOfInputs() const
{
    core::BetRow row;
    row.date = platform::FormatSettings::FormatDate(DateTimePicker1->date());
    row.p1 = widgets::CurrentWholeText(ComboBox1);
    row.p2 = widgets::CurrentWholeText(ComboBox2);
    row.tour = widgets::CurrentWholeText(ComboBox5);
    row.round = widgets::CurrentWholeText(ComboBox6);
    // The pick is 2 when the second player's radio is checked, otherwise 1.
    row.pick = RadioButton2->isChecked() ? 2 : 1;
    row.type = ChosenType();
    // Value and odds that do not parse are stored as 0.
    row.value = Number(Edit1);
    row.odds = Number(Edit3);
    return row;
}

void NewBetPage::ResetInputs()
{
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
    ComboBox3->setCurrentIndex(ComboBox3->count() > 0 ? 0 : -1);
    Edit2->clear();
    m_valuePosition = 0;
    m_oddsPosition = 0;
    Edit1->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("1"));
    RadioButton1->setChecked(true);
    // Called directly so the captions and shown inputs follow the reset even where an index did
    // not change.
    ComboBox1Change();
    ComboBox3Change();
}

void NewBetPage::Button1Click()
{
    for (QLineEdit* box : {Edit1, Edit2, Edit3})
        NormalizeNumber(box);
    const core::betinput::Form form = ReadForm();
    if (Refused(core::betinput::CheckSingleBet(form)))
        return;
    core::BetRow row = MatchOfInputs();
    // The new bet's key comes from the journal's counter for the bets table.
    row.id = m_bets.NextKey(core::BetsTable::Bets);
    row.bookie = *ChosenBookmaker();
    row.stake = Number(Edit2);
    m_bets.InsertBet(row);
    ResetInputs();
    emit BetsChanged();
}

void NewBetPage::Button2Click()
{
    // The stake is neither normalised nor read here: a leg carries no stake, which is given when
    // the legs are placed.
    for (QLineEdit* box : {Edit1, Edit3})
        NormalizeNumber(box);
    if (Refused(core::betinput::CheckLeg(ReadForm())))
        return;
    core::betedits::AddLeg(m_bets, MatchOfInputs());
    ResetInputs();
    // The inputs are reset for the next match and the leg grid is redrawn with the new leg.
    LoadCombo();
}

void NewBetPage::LoadCombo()
{
    const std::vector<core::BetRow> legs = core::betedits::Legs(m_bets);
    const bool any = !legs.empty();
    // The grid and its two buttons are shown only while legs exist.
    for (QWidget* control : std::initializer_list<QWidget*>{ComboGrid, Button8, Button9})
        control->setVisible(any);

    const auto& lt = m_owner.State().LanguageTable;
    const int step = m_owner.State().DpiStep;
    const QChar separator = Separator();
    ComboGrid->BeginUpdate();
    // One header row, one row per leg and a closing row for the combined odds.
    ComboGrid->SetRowCount(int(legs.size()) + 2);
    // Column 7 is 0 wide, so the leg id it holds stays out of sight; removal uses m_legIds.
    const int widths[] = {60 + 10 * step, 125 + 20 * step, 125 + 20 * step, 70 + 10 * step,
                          35 + 20 * step, 236 + 68 * step, 80 + 20 * step,  0};
    const int headers[] = {88, 85, 86, 476, 474, 87, 89};
    for (int col = 0; col < 8; ++col) {
        ComboGrid->SetColWidths(col, widths[col]);
        ComboGrid->SetCells(col, 0, col < 7 ? lt[headers[col]] : QString());
    }
    m_legIds.clear();
    QList<double> odds;
    int row = 1;
    for (const core::BetRow& leg : legs) {
        const QString cells[] = {
            leg.date,
            leg.p1,
            leg.type == core::kBetTypeWithoutOpponent ? QString() : leg.p2,
            core::PickText(leg.type, leg.pick, core::ValueText(leg.value, separator), leg.typeName),
            core::OddsText(leg.odds, separator),
            leg.tour,
            leg.round,
            QString::number(leg.id)};
        for (int col = 0; col < 8; ++col)
            ComboGrid->SetCells(col, row, cells[col]);
        m_legIds << leg.id;
        odds << leg.odds;
        ++row;
    }
    // The closing row is cleared and gets only the combined odds of all legs, in the odds column.
    for (int col = 0; col < 8; ++col)
        ComboGrid->SetCells(col, row, QString());
    ComboGrid->SetCells(4, row, core::betinput::CombinedOddsText(odds, separator));
    ComboGrid->EndUpdate();
}

void NewBetPage::Button8Click()
{
    const int row = ComboGrid->Row();
    if (row < 1 || row > m_legIds.size())
        return; // the total row
    core::betedits::RemoveLeg(m_bets, m_legIds[row - 1]);
    LoadCombo();
}

void NewBetPage::Button9Click()
{
    NormalizeNumber(Edit2);
    const core::betinput::Form form = ReadForm();
    if (Refused(core::betinput::CheckPlacing(form)))
        return;
    // All legs are placed as one bet with the chosen bookmaker and the stake; the grid is then
    // redrawn from the legs left in the journal.
    core::betedits::PlaceLegs(m_bets, *ChosenBookmaker(), Number(Edit2));
    LoadCombo();
    emit BetsChanged();
}

} // namespace journal
