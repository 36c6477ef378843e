#include "widgets/TextResources.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QUrl>

namespace widgets {

namespace {

// An empty picture as the bytes of a file: Qt reads every kind of resource from them, and
// tries no file of the address once it has a picture.
QByteArray EmptyPicture()
{
    static const QByteArray bytes = [] {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        nothing.save(&buffer, "PNG");
        return png;
    }();
    return bytes;
}

// A label is polished before it is first laid out or shown.
class PlainLabels : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched))
                label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

QVariant OwnResourceOnly(const QUrl& name)
{
    QString resource;
    if (name.scheme().compare(u"qrc", Qt::CaseInsensitive) == 0)
        resource = u':' + name.path();
    else if (name.scheme().isEmpty() && name.path().startsWith(u":/"))
        resource = name.path();
    QFile own(resource);
    if (!resource.isEmpty() && own.open(QIODevice::ReadOnly))
        return own.readAll();
    return EmptyPicture();
}

void ShowEveryLabelAsPlainText()
{
    static PlainLabels* const filter = [] {
        auto* labels = new PlainLabels(qApp);
        qApp->installEventFilter(labels);
        return labels;
    }();
    Q_UNUSED(filter);
}

} // namespace widgets
