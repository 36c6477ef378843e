#pragma once

#include <QDialog>

namespace shell {
class Services;
}

// Tool window that lives for the whole run, hidden until another window shows it.
class TScoringForm : public QDialog
{
    Q_OBJECT
public:
    explicit TScoringForm(shell::Services& owner);

    void LoadScoring(bool fromToday);
    QString LoadedMatch;

private:
    shell::Services& main_;
};
