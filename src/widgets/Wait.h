#pragma once

#include <QWidget>

#include <exception>

class QFrame;
class QLabel;
class QProgressBar;

namespace widgets {

// The "Please, wait..." window of long fills. Its users show and hide it and set the progress
// bar's visibility, maximum and position; it has no behaviour of its own.
class TWaitForm : public QWidget
{
    Q_OBJECT
  public:
    explicit TWaitForm(QWidget* owner = nullptr);

    QFrame* Panel1;
    QLabel* Label1;
    QProgressBar* Progress;

  protected:
    void showEvent(QShowEvent* event) override;
};

// Hides the wait window when the scope is left by a failure: the box that tells it must not
// stand under a window that stays on top and still says to wait, nor leave it there after OK.
class WaitEndsWithFailure
{
  public:
    explicit WaitEndsWithFailure(TWaitForm* wait)
        : m_wait(wait), m_failures(std::uncaught_exceptions())
    {
    }
    ~WaitEndsWithFailure()
    {
        if (m_wait && std::uncaught_exceptions() > m_failures)
            m_wait->hide();
    }
    WaitEndsWithFailure(const WaitEndsWithFailure&) = delete;
    WaitEndsWithFailure& operator=(const WaitEndsWithFailure&) = delete;

  private:
    TWaitForm* m_wait;
    int m_failures;
};

// Lets the program repaint and run its timers in the middle of a fill. Input from the user
// waits until the fill is over, so a click or a key cannot start another fill inside this one.
void ProcessPendingMessages();

// Lets the program repaint, run its timers and take the user's input in the middle of a long
// run whose window stays usable (the update windows, for Cancel and Esc). The caller keeps its
// own handlers from starting anything new meanwhile; a call from inside another returns at
// once.
void ProcessPendingInput();

} // namespace widgets
