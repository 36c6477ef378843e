#pragma once

#include <QColor>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

class QDialog;
class QWidget;

// Every message box and modal dialog of the program goes through here, so that tests can
// answer them without a screen: AnswerNext queues the answer of the next box or dialog, and
// in headless mode (the default on the offscreen platform) a box without a queued answer
// throws UnexpectedDialog instead of waiting for a click that never comes.
namespace dialogs {

enum class Answer { Ok, Yes, No, Cancel };
enum class Kind { Error, Warning, YesNo, YesNoCancel, Dialog, Folder, Colour };

struct Shown
{
    Kind kind = Kind::Error;
    QString text;    // a dialog's is empty
    QString caption; // a dialog's window title, a folder choice's title
};

class UnexpectedDialog : public std::logic_error
{
  public:
    using std::logic_error::logic_error;
};

// Error or notice: error icon, OK.
void ShowError(QWidget* parent, const QString& text, const QString& caption);
// Notice with the warning icon, OK.
void ShowWarning(QWidget* parent, const QString& text, const QString& caption);
// Question icon, Yes and No; Esc answers No.
bool AskYesNo(QWidget* parent, const QString& text, const QString& caption);
// Question icon, Yes, No and Cancel; Esc answers Cancel.
Answer AskYesNoCancel(QWidget* parent, const QString& text, const QString& caption);
// Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
int Exec(QDialog* dialog);
// The desktop's folder choice (folders only); the chosen folder, or empty when cancelled.
QString ChooseFolder(QWidget* parent, const QString& title);
// The colour dialog, starting from `initial`; nothing when the user cancels it.
std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial);

// The one place where a failure that escaped a handler is shown: its message in an error box
// captioned with the program's title.
void ReportException(const std::exception& error);

// Runs a handler called from a signal, where no failure may escape into the event loop;
// what escapes is shown by ReportException.
template <typename Handler> void Guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

// Places a window in the middle of the screen it is on.
void CenterOnScreen(QWidget* window);

// Test hook.
// The next box or dialog returns at once with this answer. For a dialog, Ok and Yes accept
// it and No and Cancel reject it; it is shown for the moment of the answer.
void AnswerNext(Answer answer);
// The next dialog is shown (not modally) and handed to `act`, which works its controls like a
// user; a dialog still open afterwards is rejected.
void AnswerNextDialog(std::function<void(QDialog&)> act);
// The next folder choice returns this folder; an empty one stands for Cancel.
void AnswerNextFolder(const QString& folder);
// The next colour dialog chooses `colour`; AnswerNext(Answer::Cancel) cancels it.
void AnswerNextColour(const QColor& colour);
Shown LastShown(); // the most recent box or dialog, answered or not
int ShownCount();  // boxes and dialogs since the last reset
int PendingAnswers();
void SetHeadless(bool on);
void ResetForTesting(); // drops queued answers, the record and the headless override

} // namespace dialogs
