// The match photos on the services fake.
#include "browser/Photo.h"

#include "support/FakeServices.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A 120 by 150 single-colour JPEG; an ASSERT inside a void helper ends only the helper, not the
// test.
void WriteJpeg(const QString& path, const QColor& colour)
{
    QImage image(120, 150, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "JPEG"));
}

TEST(PhotoForm, ShowsThePhotosThatCanBeReadAndTheMatchAlways)
{
    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    const QString photos = folder.Path("photo/players");
    ASSERT_TRUE(QDir().mkpath(photos));
    WriteJpeg(photos + "/00007.jpg", Qt::red);
    // A file name of six digits, not padded to five, still shows its photo.
    WriteJpeg(photos + "/123456.jpg", Qt::green); // more than five digits
    {
        // The file exists but holds no picture, so it cannot be loaded; the block closes it before
        // any form reads it.
        QFile broken(photos + "/00008.jpg");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }

    struct Case
    {
        const char* name;
        int id1;
        int id2;
        bool shown1;
        bool shown2;
    };
    const Case cases[] = {
        {"both photos", 7, 123456, true, true},
        {"an unreadable file and a photo", 8, 7, false, true},
        {"both missing", 9, 10, false, false},
    };
    for (const Case& c : cases) {
        TPhotoForm form(c.id1, c.id2, "Ann Archer", "Bob Smith", "15.09.2024", "Cue & Cushion Open",
                        "5-2", main);
        form.show();
        const struct
        {
            bool shown;
            QLabel* image;
            QFrame* panel;
            QLabel* text;
            QString name;
        } sides[] = {{c.shown1, form.Image1, form.Panel1, form.Label1, "Ann Archer"},
                     {c.shown2, form.Image2, form.Panel2, form.Label2, "Bob Smith"}};
        for (const auto& side : sides) {
            // A side with a photo has a pixmap, hides its panel and shows the player's name as
            // tooltip; a side without one shows its panel and has no tooltip. The panel text is
            // Text(401) either way.
            EXPECT_EQ(!side.image->pixmap().isNull(), side.shown) << c.name;
            EXPECT_EQ(side.panel->isVisible(), !side.shown) << c.name;
            EXPECT_EQ(side.image->toolTip(), side.shown ? side.name : QString()) << c.name;
            EXPECT_EQ(side.text->text(), main.Text(401)) << c.name;
        }
        EXPECT_EQ(form.windowTitle(), main.Text(122)) << c.name;
        EXPECT_EQ(form.Label6->text(), "Ann Archer") << c.name;
        EXPECT_EQ(form.Label7->text(), "Bob Smith") << c.name;
        EXPECT_EQ(form.Label3->text(), "5-2") << c.name;
        EXPECT_EQ(form.Label5->text(), "15.09.2024") << c.name;
        EXPECT_EQ(form.Label4->text(), "Cue & Cushion Open") << c.name;
        // The ampersand in the tournament name must show as it is, so the label keeps plain text
        // format.
        EXPECT_EQ(form.Label4->textFormat(), Qt::PlainText) << c.name;
    }
}

} // namespace
