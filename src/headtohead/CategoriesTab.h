#pragma once

#include <QStringList>
#include <QWidget>

namespace shell {
class Services;
}

namespace headtohead {

// Each player's results against the other player's categories, and both biorhythms.
class CategoriesTab : public QWidget
{
  public:
    explicit CategoriesTab(const shell::Services& main);
    void DrawBiorhythms(const QString& birth1, const QString& birth2);
    void Fill();

    // The categories each side offers: the other player's, in category order.
    QStringList Cat1Items; // player 2's, offered on player 1's side
    QStringList Cat2Items; // player 1's, offered on player 2's side

  private:
    const shell::Services& m_main;
};

} // namespace headtohead
