#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

class LiveNavigator;
namespace services {
class Services;
}

// The live scores page in a tool window that lives for the whole run. While it is visible its
// timer loads the page about 10 ms after it was shown and again every 30 s; hidden, the timer
// goes on ticking and loads nothing.
class TLiveForm : public QDialog
{
    Q_OBJECT
  public:
    TLiveForm(services::Services& owner, std::unique_ptr<LiveNavigator> browser);
    ~TLiveForm() override;

    QTimer Timer1;
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormShow();
    void FormClose();

    services::Services& m_main;
    std::unique_ptr<LiveNavigator> WebBrowser;
};
