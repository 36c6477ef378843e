#pragma once

#include <QDialog>

// Tool window that lives for the whole run, hidden until another window shows it.
class TScoringForm : public QDialog
{
    Q_OBJECT
public:
    explicit TScoringForm(QWidget* owner);

    void LoadScoring(bool fromToday);
    QString LoadedMatch;
};

extern TScoringForm* ScoringForm;
