#include "widgets/PhotoFile.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WritePhoto(const QString& path, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, "JPEG"));
}

} // namespace

TEST(PhotoFile, FitsAndFollowsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("014.jpg"));
    WritePhoto(path, QSize(400, 200), Qt::red);

    const struct
    {
        QSize most;
        QSize shown;
    } cases[] = {
        {QSize(212, 128), QSize(212, 106)}, // wider than the room: fits its width
        {QSize(500, 100), QSize(200, 100)}, // taller than the room: fits its height
        {QSize(400, 200), QSize(400, 200)}, // fits exactly: as it is
        {QSize(), QSize(400, 200)},         // no room given: as it is
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases)
            EXPECT_EQ(widgets::FittedPhoto(path, c.most).size(), c.shown)
                << c.most.width() << "x" << c.most.height() << ", round " << round;
    }

    // Another photo under the same name is read anew.
    WritePhoto(path, QSize(90, 60), Qt::blue);
    const QPixmap changed = widgets::FittedPhoto(path, QSize(212, 128));
    EXPECT_EQ(changed.size(), QSize(90, 60));
    EXPECT_GT(qBlue(changed.toImage().pixel(45, 30)), 200);

    EXPECT_TRUE(widgets::FittedPhoto(dir.filePath(QStringLiteral("missing.jpg"))).isNull());
    QFile garbage(dir.filePath(QStringLiteral("garbage.jpg")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture");
    garbage.close();
    EXPECT_TRUE(widgets::FittedPhoto(garbage.fileName()).isNull());
}
