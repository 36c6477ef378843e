#pragma once

#include <QDialog>

class QFrame;
class QLabel;

namespace services {
class Services;
}

// The photos of a match's two players side by side, with the tournament above, the names
// above the photos and the result and date between them. A photo that cannot be read leaves
// its side's "no photo" panel in view; nothing is reported.
class TPhotoForm : public QDialog
{
    Q_OBJECT
  public:
    TPhotoForm(int player1Id, int player2Id, const QString& player1Name, const QString& player2Name,
               const QString& date, const QString& tourName, const QString& result,
               services::Services& owner);

    static constexpr int kClientWidth = 497;
    static constexpr int kClientHeight = 280;

    // --- controls ---
    QLabel* Label4; // tournament
    QLabel* Label6; // player 1
    QLabel* Label7; // player 2
    QLabel* Image1;
    QLabel* Image2;
    QFrame* Panel1; // over Image1 while it has no photo
    QLabel* Label1;
    QFrame* Panel2;
    QLabel* Label2;
    QLabel* Label3; // result
    QLabel* Label5; // date

  private:
    void CreateControls();
    static void ShowPhoto(int playerId, const QString& name, QLabel* image, QFrame* panel);
};
