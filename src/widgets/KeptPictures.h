#pragma once

#include <QHash>
#include <QObject>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QStyle>

#include <memory>

namespace widgets {

// The pixel format of the image a painter paints on, when a picture painted on an image of
// that format and copied there at a whole-pixel position shows exactly the pixels that
// painting there would; QImage::Format_Invalid otherwise (another device, scaling, opacity).
QImage::Format CopyableFormat(const QPainter& painter);

// Pictures of looks painted once and copied afterwards, for views that paint the same few
// looks again and again (a cell, a name). `Key` holds everything the look depends on, its
// size included; it needs operator== and qHash. The pictures are painted on a scratch image
// that lives as long as the keeper, so that a picture needs no painter of its own; all are
// dropped when they pass a size in bytes, or when the device format changes.
template <typename Key> class KeptPictures
{
  public:
    explicit KeptPictures(qsizetype maxBytes) : m_maxBytes(maxBytes) {}
    KeptPictures(const KeptPictures&) = delete;
    KeptPictures& operator=(const KeptPictures&) = delete;

    // The picture of `key`, painted by `paint(painter, QRect(QPoint(), size))` when it is not
    // kept yet. `paint` must cover the whole rectangle and nothing outside it counts.
    template <typename Paint>
    const QImage& Picture(const Key& key, QSize size, QImage::Format format, Paint&& paint)
    {
        if (format != m_format)
            Clear();
        m_format = format;
        const auto kept = m_pictures.constFind(key);
        if (kept != m_pictures.cend())
            return *kept;

        const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
        if (m_bytes + bytes > m_maxBytes)
            Clear();
        if (m_scratch.width() < size.width() || m_scratch.height() < size.height() ||
            m_scratch.format() != format) {
            m_painter.reset();
            m_scratch = QImage(qMax(size.width(), m_scratch.width()),
                               qMax(size.height(), m_scratch.height()), format);
        }
        if (!m_painter)
            m_painter = std::make_unique<QPainter>(&m_scratch);
        const QRect rect(QPoint(), size);
        paint(*m_painter, rect);
        m_bytes += bytes;
        return *m_pictures.insert(key, m_scratch.copy(rect));
    }

    void Clear()
    {
        m_pictures.clear();
        m_bytes = 0;
    }

  private:
    qsizetype m_maxBytes;
    QHash<Key, QImage> m_pictures;
    qsizetype m_bytes = 0;
    QImage::Format m_format = QImage::Format_Invalid;
    QImage m_scratch;
    std::unique_ptr<QPainter> m_painter; // active on m_scratch while the keeper lives
};

// The pictures of one kind that go with a style: every view of the style shares them, so a
// window opened again shows what it showed before without painting it anew, and they go
// when the style goes. `name` tells the kinds apart.
template <typename Key>
KeptPictures<Key>& StylePictures(QStyle* style, const char* name, qsizetype maxBytes)
{
    class Holder : public QObject
    {
      public:
        Holder(QObject* parent, qsizetype bytes) : QObject(parent), pictures(bytes) {}
        KeptPictures<Key> pictures;
    };
    const QString objectName = QLatin1String(name);
    auto* kept = static_cast<Holder*>(
        style->findChild<QObject*>(objectName, Qt::FindDirectChildrenOnly));
    if (!kept) {
        kept = new Holder(style, maxBytes);
        kept->setObjectName(objectName);
    }
    return kept->pictures;
}

} // namespace widgets
