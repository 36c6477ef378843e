#pragma once

#include "core/BetInput.h"
#include "core/Bets.h"

#include <optional>

#include <QVector>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class BetsDatabase;
}
namespace db {
class Connection;
}
namespace services {
class Services;
}
namespace widgets {
class ShownComboBox;
class StringGrid;
} // namespace widgets

namespace journal {

class UpDown;

// The new-bet page of the betting journal: one bet, or the legs of an accumulator kept in
// the file until it is placed as one bet. The inputs follow the chosen bet type.
class NewBetPage : public QWidget
{
    Q_OBJECT
  public:
    // `main` is the journal's own connection to the main database (the name lists).
    NewBetPage(core::BetsDatabase& bets, db::Connection& main, services::Services& owner,
               QWidget* parent = nullptr);

    // The lists of players, tournaments, rounds, bet types and bookmakers, the given names
    // selected ("0": none); then the pick captions and the accumulator being built.
    void FillLists(const QString& player1, const QString& player2, const QString& tour,
                   const QString& round);
    // The captions of the language table.
    void SetCaptions();
    // The bookmaker list again, after the bookmakers page changed one; the chosen
    // bookmaker stays chosen under its new name.
    void ReloadBookmakers();
    // Refills the accumulator grid; it and its buttons show only while it has legs.
    void LoadCombo();

    void ComboBox1Change(); // the pick captions follow the players
    void ComboBox3Change(); // the inputs follow the bet type
    void UpDown1Click(bool up);
    void UpDown2Click(bool up);
    void Button1Click(); // add the single bet
    void Button2Click(); // add a leg
    void Button8Click(); // remove the selected leg
    void Button9Click(); // place the accumulator

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11;
    widgets::ShownComboBox* ComboBox1; // first player
    widgets::ShownComboBox* ComboBox2; // second player
    QDateEdit* DateTimePicker1;
    widgets::ShownComboBox* ComboBox5; // tournament
    widgets::ShownComboBox* ComboBox6; // round
    widgets::ShownComboBox* ComboBox4; // bookmaker, its id as item data
    widgets::ShownComboBox* ComboBox3; // bet type, its id as item data
    QLineEdit* Edit1;                  // value
    UpDown* UpDown1;
    QLineEdit* Edit3; // odds
    UpDown* UpDown2;
    QLineEdit* Edit2; // stake
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button1;
    QPushButton* Button2;
    widgets::StringGrid* ComboGrid;
    QPushButton* Button8;
    QPushButton* Button9;

  signals:
    // A bet was added or an accumulator placed.
    void BetsChanged();

  private:
    void CreateControls();
    void WidenTypeList();
    int ChosenType() const;
    core::betinput::Form ReadForm();
    // Turns the typed separators into the program's, in the box itself.
    void NormalizeNumber(QLineEdit* box) const;
    // Shows the failed check's message and puts the focus on its control when it shows.
    bool Refused(const std::optional<core::betinput::Failure>& failure);
    // The chosen bookmaker's id, when it is still in the file.
    std::optional<int> ChosenBookmaker();
    void ResetInputs();
    // The match, day, pick, type, value and odds of the inputs (hidden ones too).
    core::BetRow MatchOfInputs() const;

    core::BetsDatabase& m_bets;
    db::Connection& m_main;
    services::Services& m_owner;
    int m_valuePosition = 0;
    int m_oddsPosition = 0;
    QVector<int> m_legIds; // grid row N holds leg m_legIds[N - 1]
};

} // namespace journal
