#include "widgets/KeptPictures.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QPixmap SeeThroughPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, QColor(200, 10, 10, 90));
    shade.setColorAt(1, QColor(10, 10, 200, 250));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(shade);
    p.setPen(QColor(0, 0, 0, 128));
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    return picture;
}

} // namespace

// Drawn in bands, a tall see-through picture leaves the pixels drawing it whole leaves, at
// any height (a band's multiple, one row more, fewer than a band) and place.
TEST(KeptPictures, BandsDrawAsTheWholePicture)
{
    for (const int height : {widgets::kBandRows * 3, widgets::kBandRows * 3 + 1, 200, 17}) {
        const QPixmap picture = SeeThroughPicture(QSize(61, height));
        QImage whole(80, height + 20, QImage::Format_ARGB32_Premultiplied);
        whole.fill(QColor(255, 235, 188));
        QImage banded = whole;
        {
            QPainter p(&whole);
            p.drawPixmap(QPoint(7, 9), picture);
        }
        {
            QPainter p(&banded);
            widgets::DrawInBands(p, QPoint(7, 9), picture);
        }
        EXPECT_EQ(banded, whole) << height << " rows";
    }
}

namespace {

// A window that draws a tall picture under an opaque child, in bands or whole.
class Pane : public QWidget
{
  public:
    explicit Pane(bool banded) : m_banded(banded), m_picture(SeeThroughPicture(QSize(150, 300)))
    {
        resize(170, 330);
        auto* page = new QWidget(this);
        page->setAutoFillBackground(true);
        page->setGeometry(20, 30, 110, 240);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_banded)
            widgets::DrawInBands(p, QPoint(9, 11), m_picture);
        else
            p.drawPixmap(QPoint(9, 11), m_picture);
    }

  private:
    bool m_banded;
    QPixmap m_picture;
};

} // namespace

// Clipped around a child, the bands draw only what shows, and what shows is the same.
TEST(KeptPictures, BandsAroundAChildDrawAsTheWholePicture)
{
    Pane whole(false);
    Pane banded(true);
    EXPECT_EQ(banded.grab().toImage(), whole.grab().toImage());
    whole.show();
    banded.show();
    EXPECT_EQ(banded.grab().toImage(), whole.grab().toImage());
}
