/*
 * Starts with an empty layout and loads the web view's module only on the first Navigate; later
 * calls go straight to that view. A failed load puts a message label in its place and is never
 * retried, so Navigate and Leave then do nothing.
 */
#include "live/LiveViewLoader.h"

#include <QDir>
#include <QLabel>
#include <QPluginLoader>
#include <QVBoxLayout>

QString LiveViewLoader::ModulePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("torvale_liveview.so"));
}

LiveViewLoader::LiveViewLoader(LiveViewPlugin::Opener openOutside, QString folder)
    : m_openOutside(std::move(openOutside)), m_folder(std::move(folder))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void LiveViewLoader::Navigate(const QUrl& page)
{
    // A failure label means an earlier load failed, so no second attempt is made.
    if (!m_view && !m_failure)
        Load(page);
    if (m_view)
        m_view->Navigate(page);
}

void LiveViewLoader::Leave()
{
    if (m_view)
        m_view->Leave();
}

void LiveViewLoader::Load(const QUrl& page)
{
    // The module stays loaded for the rest of the run: its view lives as long as the window.
    const QString path = ModulePath(m_folder);
    QPluginLoader module(path);
    // instance() loads the module and creates its root object. The cast is null either when
    // loading failed or when the object is not a LiveViewPlugin; isLoaded() tells the two cases
    // apart below.
    auto* plugin = qobject_cast<LiveViewPlugin*>(module.instance());
    if (plugin) {
        // The view is made with the first page as its server; Navigate then loads that same page
        // into it.
        m_view = plugin->MakeView(m_openOutside, page, this);
        layout()->addWidget(m_view->Widget());
        return;
    }
    const QString why = module.isLoaded() ? QStringLiteral("It is not the live page's module.")
                                          : module.errorString();
    m_failure =
        new QLabel(QStringLiteral("The live page cannot be shown. %1: %2").arg(path, why), this);
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setMargin(12);
    layout()->addWidget(m_failure);
}
