#pragma once

class QUrl;
class QWidget;

// The browser of the live page window: the program's web view, or a fake in tests.
class LiveNavigator
{
  public:
    virtual ~LiveNavigator() = default;
    // Starts loading the page, past any cache, and returns at once.
    virtual void Navigate(const QUrl& page) = 0;
    // The window was closed: the page shown stops running.
    virtual void Leave() = 0;
    // The widget that shows the page, put into the window; none for a fake.
    virtual QWidget* Widget() = 0;
};
