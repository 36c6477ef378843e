#pragma once

#include "core/UpdateStatus.h"
#include "platform/HttpClient.h"
#include "platform/db/Connection.h"

#include <QDialog>

#include <array>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace services {
class Services;
}
namespace widgets {
class StatusBar;
}

// The online update: asks the update server whether newer update files exist, downloads them
// one after another and applies each in a transaction of its own, then copies the new ratings
// and reads the data version back. A small state machine on its timer: each tick runs one
// step, and a step that wants the next one starts the timer again.
class TUpdateForm : public QDialog
{
    Q_OBJECT
  public:
    explicit TUpdateForm(services::Services& owner);
    ~TUpdateForm() override;

    // The client area's width, and the heights of the window (title bar and frame included)
    // without, in mail mode without, and with the raw view, before the screen's extra.
    static constexpr int kClientWidth = 369;
    static constexpr int kFrameHeight = 29;
    static constexpr int kNormalHeight = 259;
    static constexpr int kMailHeight = 209;
    static constexpr int kRawViewHeight = 395;

    void Timer1Timer();
    void Button1Click(); // Retry
    void Button2Click(); // Cancel or Close
    void Label6Click();  // the download page of a new program version
    // Esc, F1 and the keys of the raw view; true when the key was used.
    bool FormKeyDown(QKeyEvent* event);

    int Step() const { return UpdateStep; }

    // How long one statement of an update file may run (a test makes it short).
    int StatementBudgetMs;

    std::array<QLabel*, 5> Labels{}; // Label1 .. Label5: the captions of the five steps
    std::array<QLabel*, 5> Images{}; // Image1 .. Image5: their icons
    QLabel* Image6;
    QLabel* Label6;
    QLabel* Label7; // why the status request or its answer failed, under the steps
    QPlainTextEdit* Memo1;
    widgets::StatusBar* StatusBar1;
    widgets::StatusBar* StatusBar2;
    QPushButton* Button1;
    QPushButton* Button2;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    platform::HttpClient IdHTTP1;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

  private:
    void CreateControls();
    void FormCreate();
    void StatusRequest();
    void AnswerCheck();
    void AnswerEvaluation();
    void DownloadAndApply();
    bool ApplyFile(int number);
    void FileFailed(int step, const QString& name, int line, const QString& text,
                    const QString& reason);
    // Lets the window take paints and the user's Cancel and Esc; true once it is closed.
    bool Breathe();
    void Completion();
    void StepFailed(const QString& why);
    void ReadBackVersion();

    void SetStepImage(int step, const char* bitmap);
    void SetStepBold(int step, bool bold);
    void ShowRetryAndCancel();
    void ShowReason(const QString& reason);
    void ShowCloseButton();
    void SetClientHeight(int windowHeight);
    const QString& Text(int n) const;

    services::Services& m_main;
    // A connection of its own to the main database for the update's statements.
    db::Connection ADOConnection1;
    core::UpdateStatusAnswer m_answer;
    int UpdateStep = 0;
    int PendingCount = 0;
    QString FilesBaseUrl;
    QString m_fileText; // the last file fetched, not yet in the text box
    bool RawViewArmed = false;
    bool AnswerNotUnderstood = false;
    bool m_closed = false;
    bool m_running = false; // a tick is at work; the window's input may not start another
};
