#pragma once

#include "platform/db/Connection.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace services {
class Services;
}

// The update from a folder: applies the update files that lie in the folder `LocalUpdate`,
// from the one after the data version up to the newest, all in one transaction, and shows
// the folder, the version before and after, the newest file and how it went. The first tick
// of its timer does the work.
class TAddToDBForm : public QDialog
{
    Q_OBJECT
  public:
    explicit TAddToDBForm(services::Services& owner);

    // The client area's width, and the window's heights (title bar and frame included) while
    // working and with the raw view.
    static constexpr int kClientWidth = 329;
    static constexpr int kFrameHeight = 29;
    static constexpr int kWorkingHeight = 200;
    static constexpr int kRawViewHeight = 346;

    void Timer1Timer();
    void Button1Click();
    // Esc and the key of the raw view; true when the key was used.
    bool FormKeyDown(QKeyEvent* event);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Panel1; // the folder
    QLabel* Panel2; // the data version
    QLabel* Panel3; // the newest file's number
    QLabel* Panel4; // how it went
    QPushButton* Button1;
    QLabel* Label5; // why the update failed, below the button; hidden until then
    QPlainTextEdit* Memo1;
    QTimer* Timer1;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

  private:
    void CreateControls();
    void SetWindowHeight(int height);
    void ShowFailure(const QString& name, int line, const QString& text, const QString& reason);
    const QString& Text(int n) const;

    services::Services& m_main;
    // A connection of its own to the main database for the update's statements.
    db::Connection ADOConnection1;
    int m_failureHeight = 0; // the height Label5 adds to the window
    bool m_closed = false;
};
