/*
 * Builds the tool window around the navigator's widget. One timer drives the page loads: it first
 * fires after 10 ms, loads only while the window is visible, then re-arms at 30 s, and each show
 * sets it back to 10 ms. The window's position is read from the settings on construction and
 * written back on every close. Escape is kept from closing the window.
 */
#include "live/Live.h"

#include "core/LivePage.h"
#include "live/LiveNavigator.h"
#include "platform/Settings.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

TLiveForm::TLiveForm(services::Services& owner, std::unique_ptr<LiveNavigator> browser)
    : QDialog(nullptr, Qt::Tool), m_main(owner), WebBrowser(std::move(browser))
{
    setObjectName("LiveForm");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget* view = WebBrowser->Widget())
        layout->addWidget(view);
    resize(441, 536);

    Timer1.setObjectName("Timer1");
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this,
            [this] { dialogs::Guarded([this] { Timer1Timer(); }); });
    Timer1.start();

    // If the settings cannot be opened or read, the window goes to the top-left corner instead.
    try {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        const int left = key.ReadInteger("LiveX");
        const int top = key.ReadInteger("LiveY");
        move(left, top);
    } catch (const std::exception&) {
        move(0, 0);
    }
    setWindowTitle(m_main.Text(632));
}

TLiveForm::~TLiveForm() = default;

void TLiveForm::Timer1Timer()
{
    // Stopping and starting again restarts the count, so the next tick comes a full 30000 ms after
    // this one, even after the first 10 ms tick.
    Timer1.stop();
    if (isVisible())
        WebBrowser->Navigate(core::LivePageUrl(m_main.State()));
    Timer1.setInterval(30000);
    Timer1.start();
}

void TLiveForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for resets the timer. A spontaneous one from the window system
    // leaves the running count alone.
    if (!event->spontaneous())
        FormShow();
}

// A new interval restarts the count: the page comes about 10 ms after the window.
void TLiveForm::FormShow()
{
    Timer1.setInterval(10);
}

// Closed, the window keeps no page running; shown again, it loads one anew.
void TLiveForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        WebBrowser->Leave();
}

// Escape does not close the window: only its close box does, which keeps its place.
void TLiveForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

void TLiveForm::closeEvent(QCloseEvent* event)
{
    // The position is saved before the base handler closes the window.
    dialogs::Guarded([this] { FormClose(); });
    QDialog::closeEvent(event);
}

void TLiveForm::FormClose()
{
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    // x() and y() are the same frame coordinates that move() takes in the constructor, so the
    // window reopens where it was left.
    key.WriteInteger("LiveX", x());
    key.WriteInteger("LiveY", y());
}
