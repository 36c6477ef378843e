#pragma once

#include "live/LiveNavigator.h"
#include "live/LiveViewPlugin.h"

#include <QString>
#include <QWidget>

class QLabel;

// The live page window's browser as the program holds it: the web engine costs every start
// a third of its time, so the view comes from its module in the program folder with the
// first page, and a run that never shows the page never loads the engine. When the module
// cannot be loaded, the window says why instead of the page.
class LiveViewLoader : public QWidget, public LiveNavigator
{
  public:
    // The module's file in `folder`, the program's own folder in a run.
    static QString ModulePath(const QString& folder);

    LiveViewLoader(LiveViewPlugin::Opener openOutside, QString folder);

    void Navigate(const QUrl& page) override;
    void Leave() override;
    QWidget* Widget() override { return this; }
    // Null until the first page, and when the module could not be loaded.
    LiveNavigator* View() const { return m_view; }

  private:
    void Load(const QUrl& page);

    LiveViewPlugin::Opener m_openOutside;
    QString m_folder;
    LiveNavigator* m_view = nullptr; // a child widget
    QLabel* m_failure = nullptr;
};
