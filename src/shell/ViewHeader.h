#pragma once

class QLabel;
class QWidget;

namespace shell {

// The header of the shown view: captions and values of one or two player cards, or of the
// tournament. The views write it; the grid compares its rows with the shown player's name.
class ViewHeader
{
  public:
    // Creates the labels, hidden until a view shows them.
    explicit ViewHeader(QWidget* parent);

    // The pound sign of the tournament's prize; called when the language changes.
    void ApplyLanguage();
    void Hide();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* RankLabel1 = nullptr;
    QLabel* RankLabel2 = nullptr;
    QLabel* RankLabel3 = nullptr;
    QLabel* RankLabel4 = nullptr;
    QLabel* PoundLabel = nullptr;
    QLabel* Flag1Image = nullptr;
    QLabel* Flag2Image = nullptr;
};

} // namespace shell
