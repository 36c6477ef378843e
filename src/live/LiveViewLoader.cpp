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
    : openOutside_(std::move(openOutside)), folder_(std::move(folder))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void LiveViewLoader::Navigate(const QUrl& page)
{
    if (!view_ && !failure_)
        Load();
    if (view_)
        view_->Navigate(page);
}

void LiveViewLoader::Load()
{
    // The module stays loaded for the rest of the run: its view lives as long as the window.
    const QString path = ModulePath(folder_);
    QPluginLoader module(path);
    auto* plugin = qobject_cast<LiveViewPlugin*>(module.instance());
    if (plugin) {
        view_ = plugin->MakeView(openOutside_, this);
        layout()->addWidget(view_->Widget());
        return;
    }
    const QString why = module.isLoaded() ? QStringLiteral("It is not the live page's module.")
                                          : module.errorString();
    failure_ =
        new QLabel(QStringLiteral("The live page cannot be shown. %1: %2").arg(path, why), this);
    failure_->setWordWrap(true);
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setMargin(12);
    layout()->addWidget(failure_);
}
