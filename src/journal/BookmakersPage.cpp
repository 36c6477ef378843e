/*
 * Builds the bookmakers page: a two-column grid of names and addresses with five command buttons.
 * LoadBookmakers fills the grid from the journal database and records each data row's bookmaker id
 * in m_ids, so every command first maps the selected grid row back to an id. Renames and additions
 * ask for a text through the query form and refuse a name another bookmaker already has. After a
 * change the grid is reloaded; additions and renames also emit BookmakersChanged, address changes
 * do not.
 */
#include "journal/BookmakersPage.h"

#include "core/BetEdits.h"
#include "core/BetsDatabase.h"
#include "journal/StripedGridPainter.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"
#include "widgets/Querystring.h"
#include "widgets/StringGrid.h"

#include <QPushButton>

#include <algorithm>

namespace journal {

BookmakersPage::BookmakersPage(core::BetsDatabase& bets, services::Services& owner, QWidget* parent)
    : QWidget(parent), m_bets(bets), m_owner(owner)
{
    setObjectName("TabSheet3");
    BGrid = new widgets::StringGrid(this);
    BGrid->setGeometry(4, 8, 596, 401);
    // Sizes grow with the DPI step: at step 1 rows are 24 pixels high, the name column 150 and the
    // address column 576 wide.
    const int step = m_owner.State().DpiStep;
    BGrid->UseSmallFace();
    BGrid->SetDefaultRowHeight(20 + 4 * step);
    BGrid->SetFixedRows(1);
    BGrid->SetRowSelect(true);
    BGrid->SetColCount(2);
    BGrid->SetRowCount(1);
    BGrid->SetColWidths(0, 100 + 50 * step);
    BGrid->SetColWidths(1, 490 + 86 * step);
    InstallStripedPainter(*BGrid, Stripes::Bookmakers, m_owner.State());

    // The buttons share left edge, width and height; only the top differs.
    auto button = [this](int top) {
        auto* b = new QPushButton(this);
        b->setGeometry(620, top, 113, 25);
        return b;
    };
    Button3 = button(8);
    Button4 = button(40);
    Button7 = button(96);
    Button5 = button(152);
    Button6 = button(184);
    // Button7 sits third on the page (top 96) but is listed last; this array only pairs each
    // button with its handler.
    const std::pair<QPushButton*, void (BookmakersPage::*)()> commands[] = {
        {Button3, &BookmakersPage::Button3Click},
        {Button4, &BookmakersPage::Button4Click},
        {Button5, &BookmakersPage::Button5Click},
        {Button6, &BookmakersPage::Button6Click},
        {Button7, &BookmakersPage::Button7Click}};
    // A pointer to member lets one loop connect all five buttons; each handler is called on this
    // page inside dialogs::Guarded.
    for (const auto& [b, handler] : commands)
        connect(b, &QPushButton::clicked, this,
                [this, handler] { dialogs::Guarded([this, handler] { (this->*handler)(); }); });
    // A double click on the grid does the same as Button3: opens the selected site.
    connect(BGrid, &widgets::StringGrid::DblClick, this,
            [this] { dialogs::Guarded([this] { Button3Click(); }); });
}

void BookmakersPage::SetCaptions()
{
    const auto& lt = m_owner.State().LanguageTable;
    BGrid->SetCells(0, 0, lt[470]);
    BGrid->SetCells(1, 0, lt[495]);
    Button3->setText(lt[496]);
    Button4->setText(lt[497]);
    Button5->setText(lt[498]);
    Button6->setText(lt[499]);
    Button7->setText(lt[503]);
}

void BookmakersPage::LoadBookmakers()
{
    const std::vector<core::Bookmaker> bookmakers = m_bets.Bookmakers();
    // The selection is taken before the row count changes and clamped back into range afterwards:
    // with row 5 selected and three bookmakers left, row 3 is selected.
    const int selected = BGrid->Row();
    BGrid->BeginUpdate();
    // Row 0 is the header, hence one row more than there are bookmakers.
    BGrid->SetRowCount(int(bookmakers.size()) + 1);
    m_ids.clear();
    int row = 1;
    for (const core::Bookmaker& bookmaker : bookmakers) {
        BGrid->SetCells(0, row, bookmaker.name);
        BGrid->SetCells(1, row, bookmaker.url);
        m_ids << bookmaker.id;
        ++row;
    }
    BGrid->EndUpdate();
    // With no bookmakers there is no data row to select, so the selection is left as it is.
    if (!m_ids.isEmpty())
        BGrid->SetRow(std::clamp(selected, 1, int(m_ids.size())));
}

std::optional<int> BookmakersPage::SelectedRow() const
{
    const int row = BGrid->Row();
    // The header row and any row past the list give none.
    if (row < 1 || row > m_ids.size())
        return std::nullopt;
    return row;
}

QString BookmakersPage::Ask(int captionEntry, int promptEntry, const QString& initial)
{
    const auto& lt = m_owner.State().LanguageTable;
    QString answer;
    // The query form writes its result through the pointer; when it writes nothing the answer
    // stays empty.
    widgets::TQueryForm query(m_owner.Window(), &answer, lt[captionEntry], lt[promptEntry],
                              initial);
    dialogs::Exec(&query);
    return answer;
}

bool BookmakersPage::Taken(const QString& name, int exceptId)
{
    // exceptId lets a rename keep the bookmaker's own name; an addition passes 0.
    if (!core::betedits::NameTaken(m_bets, name, exceptId))
        return false;
    const auto& lt = m_owner.State().LanguageTable;
    dialogs::ShowError(this, lt[542], lt[1]);
    return true;
}

void BookmakersPage::Button3Click()
{
    if (const auto row = SelectedRow())
        m_owner.OpenUrl(BGrid->Cells(1, *row));
}

void BookmakersPage::Button4Click()
{
    // Empty addresses and those that are no web address are not opened.
    for (int row = 1; row <= m_ids.size(); ++row)
        m_owner.OpenUrl(BGrid->Cells(1, row));
}

void BookmakersPage::Button5Click()
{
    const auto row = SelectedRow();
    if (!row)
        return;
    // m_ids is zero-based, while data rows start at 1 below the header.
    const int id = m_ids[*row - 1];
    const QString name = Ask(500, 501, BGrid->Cells(0, *row));
    // Taken has already shown its message, so a refused name just returns.
    if (name.isEmpty() || Taken(name, id))
        return;
    core::betedits::RenameBookmaker(m_bets, id, name);
    LoadBookmakers();
    emit BookmakersChanged();
}

void BookmakersPage::Button6Click()
{
    const auto row = SelectedRow();
    if (!row)
        return;
    const int id = m_ids[*row - 1];
    const QString url = Ask(500, 502, BGrid->Cells(1, *row));
    if (url.isEmpty())
        return;
    // Addresses are not checked against other bookmakers.
    core::betedits::ChangeAddress(m_bets, id, url);
    LoadBookmakers();
}

void BookmakersPage::Button7Click()
{
    const QString name = Ask(503, 501, QString());
    if (name.isEmpty() || Taken(name, 0))
        return;
    const QString url = Ask(503, 502, QStringLiteral("http://"));
    if (url.isEmpty())
        return;
    core::betedits::AddBookmaker(m_bets, name, url);
    LoadBookmakers();
    emit BookmakersChanged();
}

} // namespace journal
