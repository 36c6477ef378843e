#pragma once

#include <QDialog>

namespace shell {
class Services;
}

// Tool window that lives for the whole run, hidden until another window shows it.
class TOddsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOddsForm(shell::Services& owner);

    // Loads the odds history of the main window's current match (fromToday false)
    // or of the today window's match. Until the download comes, it records the match.
    void LoadOdds(bool fromToday);
    QString LoadedMatch;

private:
    shell::Services& main_;
};
