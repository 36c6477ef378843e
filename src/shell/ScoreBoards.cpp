/*
 * Builds and drives the row of win/loss boards below the grid and the separate match-count board.
 * Create makes every board once, with colours from the state's settings and captions that are
 * either fixed or taken from the language table. ApplyColors, SetVisible, ShowCounts and PlaceRow
 * then work through the same pointers, so they rely on Create having run; ApplyColors alone checks
 * for that. ShowCounts also replaces the season captions that Create set with those of the counts.
 */
#include "shell/ScoreBoards.h"

#include "core/BoardCounts.h"
#include "services/MainWindowState.h"
#include "widgets/Colors.h"
#include "widgets/Display.h"

namespace shell {

void ScoreBoards::Create(QWidget* parent, const services::MainWindowState& state, int dpiY)
{
    if (AllBoard)
        return;
    using widgets::ColorFromSetting;
    using widgets::TBoard;
    const core::LanguageTable& text = state.LanguageTable;
    // One top edge is shared by the whole row; PlaceRow can move the row elsewhere later.
    const int top = 461;
    AllBoard = new TBoard(parent, 9, top, ColorFromSetting(state.AllCol), "All", 3, true);
    // These are only the captions until the first ShowCounts, which sets each season board's
    // caption from the counts.
    const char* seasons[] = {"2006/07", "2005/06", "2004/05", "2003/04", "2002/03"};
    // The season boards stand 67 apart, the same step PlaceRow uses between seasons.
    const int seasonLefts[] = {86, 153, 220, 287, 354};
    for (int i = 0; i < 5; ++i)
        SeasonBoards[i] = new TBoard(parent, seasonLefts[i], top, ColorFromSetting(state.SeasonCol),
                                     seasons[i], 3, true);
    const QColor round = ColorFromSetting(state.RoundCol);
    QuarterFinalBoard = new TBoard(parent, 430, top, round, "1/4", 3, true);
    SemiFinalBoard = new TBoard(parent, 497, top, round, "1/2", 3, true);
    FinalBoard = new TBoard(parent, 564, top, round, "Finals", 3, true);
    WorldChampionshipBoard =
        new TBoard(parent, 640, top, ColorFromSetting(state.WCCol), text[66], 3, true);
    DeciderBoard = new TBoard(parent, 717, top, ColorFromSetting(state.DLCol), text[65], 3, true);
    // The match-count board sits apart from the row, so SetVisible and PlaceRow leave it alone.
    MatchCountBoard = new widgets::TSmallBoard(parent, 420, 114, ColorFromSetting(state.MatCol),
                                               text[64], dpiY, 4);
}

void ScoreBoards::ApplyColors(const services::MainWindowState& state)
{
    // A null AllBoard means Create has not run yet, so there is nothing to recolour.
    if (!AllBoard)
        return;
    using widgets::ColorFromSetting;
    AllBoard->SetColor(ColorFromSetting(state.AllCol));
    MatchCountBoard->SetColor(ColorFromSetting(state.MatCol));
    for (widgets::TBoard* board : SeasonBoards)
        board->SetColor(ColorFromSetting(state.SeasonCol));
    for (widgets::TBoard* board : {QuarterFinalBoard, SemiFinalBoard, FinalBoard})
        board->SetColor(ColorFromSetting(state.RoundCol));
    WorldChampionshipBoard->SetColor(ColorFromSetting(state.WCCol));
    DeciderBoard->SetColor(ColorFromSetting(state.DLCol));
}

void ScoreBoards::SetVisible(bool visible)
{
    AllBoard->setVisible(visible);
    for (widgets::TBoard* board : SeasonBoards)
        board->setVisible(visible);
    for (widgets::TBoard* board :
         {QuarterFinalBoard, SemiFinalBoard, FinalBoard, WorldChampionshipBoard, DeciderBoard})
        board->setVisible(visible);
}

void ScoreBoards::ShowCounts(const core::BoardCounts* counts)
{
    // Without counts, the eleven row boards read 0 and 0, the season captions stay as they were,
    // and the match-count board is not touched.
    if (!counts) {
        for (widgets::TBoard* board :
             {AllBoard, SeasonBoards[0], SeasonBoards[1], SeasonBoards[2], SeasonBoards[3],
              SeasonBoards[4], QuarterFinalBoard, SemiFinalBoard, FinalBoard,
              WorldChampionshipBoard, DeciderBoard})
            board->SetValue(0, 0);
        return;
    }
    AllBoard->SetValue(counts->All.Wins, counts->All.Losses);
    for (int k = 0; k < core::BoardCounts::SeasonBoardCount; ++k) {
        // The captions are set on every call, so they follow the list being shown.
        SeasonBoards[k]->SetCaption(counts->SeasonCaption(k));
        SeasonBoards[k]->SetValue(counts->Seasons[k].Wins, counts->Seasons[k].Losses);
    }
    // The pairs hold references into *counts and are used only within this call.
    const std::pair<widgets::TBoard*, const core::WinLoss&> rest[] = {
        {QuarterFinalBoard, counts->QuarterFinal},
        {SemiFinalBoard, counts->SemiFinal},
        {FinalBoard, counts->Final},
        {WorldChampionshipBoard, counts->WorldChampionship},
        {DeciderBoard, counts->Decider}};
    for (const auto& [board, count] : rest)
        board->SetValue(count.Wins, count.Losses);
}

void ScoreBoards::ShowMatchCount(int records)
{
    // The board is shown here because SetVisible never touches it.
    MatchCountBoard->show();
    MatchCountBoard->SetValue(records);
}

void ScoreBoards::PlaceRow(int left, int top)
{
    AllBoard->move(left, top);
    const std::pair<widgets::TBoard*, int> steps[] = {
        {SeasonBoards[0], 77}, {SeasonBoards[1], 67}, {SeasonBoards[2], 67},
        {SeasonBoards[3], 67}, {SeasonBoards[4], 67}, {QuarterFinalBoard, 77},
        {SemiFinalBoard, 67},  {FinalBoard, 67},      {WorldChampionshipBoard, 77},
        {DeciderBoard, 77}};
    // Each step is added before the move, so left accumulates: PlaceRow(9, y) puts the first
    // season at 86, the second at 153, and the quarter-final at 354 + 77 = 431.
    for (const auto& [board, step] : steps) {
        left += step;
        board->move(left, top);
    }
}

} // namespace shell
