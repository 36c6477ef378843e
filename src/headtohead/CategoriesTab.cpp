/*
 * Builds two halves, player 1's from x 0 and player 2's from kRightHalf, each with a caption, a
 * category list, a match grid and a biorhythm caption. The constructor makes the controls, but the
 * biorhythm panels stay null until DrawBiorhythms places them under their captions. Fill stores
 * the connection and both ids, loads the lists without raising their change signal and sets column
 * widths. Only then does a choice in a list query the side's matches for that category. The grid
 * is reshaped by CategoryGridShapeFor and filled by ShowPlayerList.
 */
#include "headtohead/CategoriesTab.h"

#include "core/CategoryMatches.h"
#include "headtohead/PlayerListPainter.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/BiorhythmPanel.h"
#include "widgets/Dialogs.h"
#include "widgets/Labels.h"
#include "widgets/ShownComboBox.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace headtohead {

namespace {

// Left edge of player 2's half; HalfLeft puts player 1's at 0.
constexpr int kRightHalf = 388;
constexpr int kGridWidth = 369;
constexpr int kGridTop = 30;
// Rows a grid holds before any category has been chosen.
constexpr int kDesignedRows = 20;
constexpr int kRowsInView = 9;
constexpr int kDesignedRowHeight = 16;

constexpr int kCategoryCaption = 566;
constexpr int kBiorhythmCaption = 348;

// Side 1 gives 0, and any other value gives the right half.
int HalfLeft(int side)
{
    return side == 1 ? 0 : kRightHalf;
}

} // namespace

CategoriesTab::CategoriesTab(const services::Services& main) : m_main(main)
{
    setObjectName("TabSheet4");
    CreateSide(1);
    CreateSide(2);
}

// Label and list both start at left + 4 on the same line; Fill later moves the list to sit after
// the caption's text.
void CategoriesTab::CreateSide(int side)
{
    const int d = m_main.State().DpiStep;
    const int left = HalfLeft(side);
    const QString n = QString::number(side);
    QLabel* label =
        widgets::PlacedLabel(this, side == 1 ? "Label7" : "Label8", QPoint(left + 4, 8));
    auto* combo = new widgets::ShownComboBox(this);
    combo->setObjectName("Cat" + n + "ComboBox");
    combo->setGeometry(left + 4, 4, 220, 22);
    // The handler captures the side by value, so one method serves both lists.
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, side] { dialogs::Guarded([this, side] { Cat1ComboBoxChange(side); }); });

    auto* grid = new widgets::StringGrid(this);
    grid->setObjectName("CatGrid" + n);
    grid->SetColCount(core::PlayerListColumns);
    grid->SetRowCount(kDesignedRows);
    // With no fixed rows every row, row 0 included, holds a match.
    grid->SetFixedRows(0);
    grid->SetRowSelect(true);
    grid->SetRow(0);
    grid->UseSmallFace();
    // Rows grow 7 pixels per DPI step, while the grid height below stays on the designed 16-pixel
    // rows.
    grid->SetDefaultRowHeight(kDesignedRowHeight + 7 * d);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Nine rows of the designed height in view: from the tenth on the grid scrolls. Taller
    // rows of a larger DpiStep scroll sooner, the biorhythms below keep their place.
    const int height = kRowsInView * (kDesignedRowHeight + 1) + 2 * grid->frameWidth() +
                       grid->horizontalScrollBar()->sizeHint().height();
    // For example, with a frame width of 1 and a 16-pixel bar the height is 9 * 17 + 2 + 16 = 171
    // at every DPI step.
    grid->setGeometry(left + 4, kGridTop, kGridWidth, height);
    const QString& reference = side == 1 ? m_main.State().PairPlayer1 : m_main.State().PairPlayer2;
    // Each side's painter gets that side's own pair name as its reference.
    PlayerListPainter(m_main, reference).Attach(*grid);

    // The caption sits 6 pixels under the grid's computed bottom, and MakeBiorhythm places the
    // panel from this caption.
    QLabel* bio = widgets::PlacedLabel(this, "Bio" + n + "Label",
                                       QPoint(left + 4, grid->geometry().bottom() + 6), true);
    if (side == 1) {
        Label7 = label;
        Cat1ComboBox = combo;
        CatGrid1 = grid;
        Bio1Label = bio;
    } else {
        Label8 = label;
        Cat2ComboBox = combo;
        CatGrid2 = grid;
        Bio2Label = bio;
    }
}

// Both captions get the same text with a colon. The panels are placed from the captions, so
// CreateSide must have run first.
void CategoriesTab::DrawBiorhythms(const QString& birth1, const QString& birth2)
{
    widgets::SetText(Bio1Label, m_main.Text(kBiorhythmCaption) + ':');
    widgets::SetText(Bio2Label, m_main.Text(kBiorhythmCaption) + ':');
    Bio1 = MakeBiorhythm(1, birth1);
    Bio2 = MakeBiorhythm(2, birth2);
}

// The shared panel, its controls named as this window names each player's.
widgets::BiorhythmPanel* CategoriesTab::MakeBiorhythm(int side, const QString& birthDate)
{
    const services::MainWindowState& state = m_main.State();
    auto* panel = new widgets::BiorhythmPanel(birthDate, state.AlgBio, state.LanguageTable, this);
    const QString n = QString::number(side);
    panel->setObjectName("Bio" + n);
    // The panel goes 3 pixels below its side's caption, at the half's left edge plus 4.
    panel->move(HalfLeft(side) + 4, (side == 1 ? Bio1Label : Bio2Label)->geometry().bottom() + 3);
    panel->Panel9->setObjectName(side == 1 ? "Panel9" : "Panel3");
    panel->Chart->setObjectName(side == 1 ? "Chart" : "Chart1");
    panel->BioDate->setObjectName("BioDate" + n);
    panel->PhysicLabel->setObjectName("PhysicLabel" + n);
    panel->EmotLabel->setObjectName("EmotLabel" + n);
    panel->IntelLabel->setObjectName("IntelLabel" + n);
    // Side 1 numbers its buttons 1 to 4 and side 2 numbers them 5 to 8.
    const int first = side == 1 ? 1 : 5;
    QToolButton* const buttons[] = {panel->SpeedButton1, panel->SpeedButton2, panel->SpeedButton3,
                                    panel->SpeedButton4};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setObjectName(QStringLiteral("SpeedButton%1").arg(first + i));
    return panel;
}

// The stored connection and ids are what later list choices query with.
void CategoriesTab::Fill(db::Connection& connection, int player1Id, int player2Id)
{
    m_connection = &connection;
    m_player1Id = player1Id;
    m_player2Id = player2Id;
    const int d = m_main.State().DpiStep;
    for (int side = 1; side <= 2; ++side) {
        QComboBox* combo = side == 1 ? Cat1ComboBox : Cat2ComboBox;
        {
            // Blocking the signals keeps clear, addItem and setCurrentIndex from calling
            // Cat1ComboBoxChange. The category number travels as the item data.
            const QSignalBlocker quiet(combo);
            combo->clear();
            for (const core::UserCategory& category : side == 1 ? Cat1Items : Cat2Items)
                combo->addItem(category.Name, category.Number);
            // Index -1 leaves nothing chosen, and the change handler ignores that state.
            combo->setCurrentIndex(-1);
        }
        QLabel* label = side == 1 ? Label7 : Label8;
        widgets::SetText(label, m_main.Text(kCategoryCaption));
        combo->move(label->geometry().right() + 5, combo->y());

        widgets::StringGrid* grid = side == 1 ? CatGrid1 : CatGrid2;
        // A date takes at least its width in the grid's face.
        const int date =
            QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("00.00.0000")) + 4;
        // The tour column starts at the width of an empty list's shape.
        const int widths[] = {110, 110, std::max(58 + 10 * d, date), 44 + 10 * d,
                              core::CategoryGridShapeFor(0).TourWidth};
        for (int col = 0; col < int(std::size(widths)); ++col)
            grid->SetColWidths(col, widths[col]);
    }
}

// Returns without a query when nothing is chosen or before Fill has given the connection.
void CategoriesTab::Cat1ComboBoxChange(int side)
{
    QComboBox* combo = side == 1 ? Cat1ComboBox : Cat2ComboBox;
    if (combo->currentIndex() < 0 || m_connection == nullptr)
        return;
    widgets::StringGrid* grid = side == 1 ? CatGrid1 : CatGrid2;
    const int category = combo->currentData().toInt();
    db::DataSet rows(m_connection);
    db::OpenQuery(rows, core::CategoryMatchQuery(side == 1 ? m_player1Id : m_player2Id, category));
    // The matches are copied into a list first, so the data set can close before the grid is
    // touched.
    const core::PlayerMatchList matches = core::ReadPlayerMatches(rows);
    rows.Close();

    // The row count and tour width both follow the number of matches found.
    const core::CategoryGridShape shape = core::CategoryGridShapeFor(int(matches.size()));
    grid->SetRowCount(shape.Rows);
    grid->SetColWidths(core::ListTour, shape.TourWidth);
    ShowPlayerList(*grid, matches, shape.Rows);
}

} // namespace headtohead
