#pragma once

#include <QDialog>

// The filter window. It lives for the whole run; its controls come with the
// filter window itself.
class TGamesForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGamesForm(QWidget* owner);
    // Set by the Player command so the window re-reads the filter when it shows next.
    bool Refreshing = false;
};

extern TGamesForm* GamesForm;
