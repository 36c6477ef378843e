#pragma once

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace services {
class Services;
}

// The program's name, version and data version, with links to the product's web site and its
// support mail address.
class TAboutBox : public QDialog
{
    Q_OBJECT
  public:
    explicit TAboutBox(services::Services& owner);
    ~TAboutBox() override;

    // What the Russian interface links to, whatever the labels show.
    static constexpr const char* kRussianPage = "/index_ru.html";
    static constexpr const char* kRussianSupportAddress = "podderzhka@torvale.example.org";

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Notice;
    QLabel* Version;
    QLabel* Label5; // data version
    QLabel* Label1;
    QLabel* Label2; // the web site
    QLabel* Label3;
    QLabel* Label4; // the mail address
    QPushButton* OKButton;

    void FormCreate();
    void FormPaint();
    void OKButtonClick();
    void Label2Click();
    void Label4Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void Arrange();

    services::Services& m_main;
};
