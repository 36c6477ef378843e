#pragma once

#include "shell/Main.h"
#include "support/ProgramFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace viewtest {

// Player ids of the fixture.
enum : int { Ann = 1, Bob = 2, Chen = 3, Dai = 4, Ed = 5, PairA = 6 };
inline const QString kAnn = QStringLiteral("Ann Archer");
inline const QString kBob = QStringLiteral("Bob \"Rocket\" O'Brien");
inline const QString kChen = QStringLiteral("Chen Wu");
inline const QString kEd = QStringLiteral("Ed Frost");

// A program folder with a small main database (five players, five tournaments over
// several seasons, a few matches with known results), empty notes files and a main
// window whose start-up ran, on 15 May 2025.
class ViewsTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window (after the test changed the fixture files).
    void StartForm();
    void ShowPlayer(const QString& name, bool reset = true);
    // The words of the failure that leaves the player's view; empty when it is shown.
    QString ShowPlayerFailure(const QString& name);
    // The texts of one grid column, rows 1 onwards.
    QStringList Column(int col) const;
    // The middle of a cell in grid coordinates.
    QPoint CellCenter(int col, int row) const;
    void DoubleClick(int col, int row);
    void Select(int row);
    // Runs `act` inside the application's event loop; true when the program ended there
    // (should the loop go on, it is ended with 1 after some rounds).
    static bool EndsTheProgram(const std::function<void()>& act);

    std::unique_ptr<testsupport::ProgramFolder> folder;
    std::unique_ptr<TMainForm> form;
};

} // namespace viewtest
