#include "widgets/LetterKeyboard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

using widgets::LetterKeyboard;

namespace {

QImage Pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The keyboard as its keys looked as buttons of their own: the faces in tag order, each over
// its left and upper neighbours, a pressed one a pixel lower and to the right inside its square.
QImage Expected(const LetterKeyboard& keys, int keysPerRow, int dpiStep, int pressed = -1)
{
    QImage image(keys.size(), QImage::Format_ARGB32);
    image.fill(keys.palette().color(QPalette::Window));
    QPainter p(&image);
    const int size = LetterKeyboard::KeySize;
    for (int tag = 0; tag < LetterKeyboard::KeyCount; ++tag) {
        const QRect square(LetterKeyboard::KeyPitch * (tag % keysPerRow),
                           LetterKeyboard::KeyPitch * (tag / keysPerRow), size, size);
        p.save();
        p.setClipRect(square);
        const int shift = tag == pressed ? 1 : 0;
        p.drawPixmap(square.topLeft() + QPoint(shift, shift), LetterKeyboard::Face(tag, dpiStep));
        p.restore();
    }
    return image;
}

// Sends the keyboard what the mouse does; `held`: the buttons down after the event.
void Send(LetterKeyboard& keys, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, at, keys.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&keys, &event);
}

void Press(LetterKeyboard& keys, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    Send(keys, QEvent::MouseButtonPress, at, button, button);
}

void Move(LetterKeyboard& keys, QPoint at)
{
    Send(keys, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

void Release(LetterKeyboard& keys, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    Send(keys, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// The middle of key `tag` in the keyboard's own coordinates.
QPoint Middle(const LetterKeyboard& keys, int tag)
{
    return keys.KeyRect(tag).center() - keys.pos();
}

} // namespace

// The faces are kept once drawn: each key and each DPI step keeps its own, and a keyboard
// built later shows the same faces as the first one.
TEST(LetterKeyboard, FacesAreKeptApartByKeyAndDpiStep)
{
    QPixmapCache::clear();
    const QImage a = Pixels(LetterKeyboard::Face(0, 0));
    const QImage b = Pixels(LetterKeyboard::Face(1, 0));
    const QImage aLarger = Pixels(LetterKeyboard::Face(0, 1));
    const QImage apostrophe = Pixels(LetterKeyboard::Face(LetterKeyboard::ApostropheTag, 0));
    const QImage blank = Pixels(LetterKeyboard::Face(LetterKeyboard::SpaceTag, 0));
    EXPECT_NE(a, b);
    EXPECT_NE(a, aLarger);
    EXPECT_NE(apostrophe, blank);
    EXPECT_NE(a, blank);

    EXPECT_EQ(Pixels(LetterKeyboard::Face(0, 0)), a);
    EXPECT_EQ(Pixels(LetterKeyboard::Face(0, 1)), aLarger);
    QPixmapCache::clear();
    EXPECT_EQ(Pixels(LetterKeyboard::Face(1, 0)), b);

    QPixmapCache::clear();
    QWidget parent;
    LetterKeyboard first(&parent, QPoint(0, 0), 7, 0);
    LetterKeyboard second(&parent, QPoint(0, 100), 7, 0);
    EXPECT_EQ(Pixels(second.grab()), Pixels(first.grab()));
}

TEST(LetterKeyboard, ShowsTheFacesWhereTheKeysWereInOneWidget)
{
    struct Case
    {
        int keysPerRow;
        int dpiStep;
        QRect geometry;
    };
    const Case cases[] = {
        {14, 0, QRect(90, 250, 13 * 21 + 22, 21 + 22)},
        {7, 1, QRect(5, 7, 6 * 21 + 22, 3 * 21 + 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keysPerRow);
        QWidget parent;
        LetterKeyboard keys(&parent, c.geometry.topLeft(), c.keysPerRow, c.dpiStep);
        EXPECT_EQ(keys.geometry(), c.geometry);
        EXPECT_EQ(keys.focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(keys.KeyRect(c.keysPerRow + 1),
                  QRect(c.geometry.topLeft() + QPoint(21, 21), QSize(22, 22)));
        EXPECT_EQ(Pixels(keys.grab()), Expected(keys, c.keysPerRow, c.dpiStep));
    }
}

TEST(LetterKeyboard, PlaysEachKeyAsAButton)
{
    QWidget parent;
    LetterKeyboard keys(&parent, QPoint(0, 0), 7, 0);
    std::vector<int> clicks;
    QObject::connect(&keys, &LetterKeyboard::LetterButtonClick, &keys,
                     [&clicks](int tag) { clicks.push_back(tag); });
    const QImage flat = Expected(keys, 7, 0);

    // Only the pressed key sinks; moving off it while held raises it, moving back sinks it.
    Press(keys, Middle(keys, 9));
    EXPECT_EQ(Pixels(keys.grab()), Expected(keys, 7, 0, 9));
    Move(keys, Middle(keys, 10));
    EXPECT_EQ(Pixels(keys.grab()), flat);
    Move(keys, Middle(keys, 9) + QPoint(10, 10));
    EXPECT_EQ(Pixels(keys.grab()), Expected(keys, 7, 0, 9));
    EXPECT_EQ(clicks.size(), 0);
    Release(keys, Middle(keys, 9));
    EXPECT_EQ(Pixels(keys.grab()), flat);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0), 9);

    // Released over another key: no click, and nothing stays sunk.
    Press(keys, Middle(keys, 3));
    Move(keys, Middle(keys, 4));
    Release(keys, Middle(keys, 4));
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(Pixels(keys.grab()), flat);

    // Only the left button types; on the pixel two keys share, the later key lies on top.
    Press(keys, Middle(keys, 5), Qt::RightButton);
    Release(keys, Middle(keys, 5), Qt::RightButton);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(Pixels(keys.grab()), flat);
    Press(keys, QPoint(21, 5));
    Release(keys, QPoint(21, 5));
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1), 1);
}
