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
    // A new view, owned by `parent`; the addresses the user chose outside its server go to
    // `openOutside`.
    virtual LiveNavigator* MakeView(Opener openOutside, QWidget* parent) = 0;
};

#define TORVALE_LIVE_VIEW_PLUGIN_IID "org.torvale.LiveViewPlugin/1"
Q_DECLARE_INTERFACE(LiveViewPlugin, TORVALE_LIVE_VIEW_PLUGIN_IID)
