#pragma once

#include <QUrl>
#include <QtPlugin>

#include <functional>

class LiveNavigator;
class QWidget;

// What the module of the live page's web view offers: the only part of the program that
// links the web engine, loaded when the page is first shown (see LiveViewLoader).
class LiveViewPlugin
{
  public:
    using Opener = std::function<void(const QUrl&)>;
    virtual ~LiveViewPlugin() = default;
    // A new view, owned by `parent`, for the pages of the server of `server`; the addresses
    // the user chose outside that server go to `openOutside`.
    virtual LiveNavigator* MakeView(Opener openOutside, const QUrl& server, QWidget* parent) = 0;
};

#define TORVALE_LIVE_VIEW_PLUGIN_IID "org.torvale.LiveViewPlugin/2"
Q_DECLARE_INTERFACE(LiveViewPlugin, TORVALE_LIVE_VIEW_PLUGIN_IID)
