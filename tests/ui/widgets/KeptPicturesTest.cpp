#include "widgets/KeptPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

// Drawn in bands, a tall see-through picture leaves the pixels drawing it whole leaves, at
// any height (a band's multiple, one row more, fewer than a band) and place.
TEST(KeptPictures, BandsDrawAsTheWholePicture)
{
    for (const int height : {widgets::kBandRows * 3, widgets::kBandRows * 3 + 1, 200, 17}) {
        QPixmap picture(61, height);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            QLinearGradient shade(0, 0, 61, height);
            shade.setColorAt(0, QColor(200, 10, 10, 90));
            shade.setColorAt(1, QColor(10, 10, 200, 250));
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(shade);
            p.setPen(QColor(0, 0, 0, 128));
            p.drawRoundedRect(QRectF(0.5, 0.5, 60, height - 1), 5, 5);
        }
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
