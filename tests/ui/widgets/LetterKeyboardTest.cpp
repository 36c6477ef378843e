#include "widgets/LetterKeyboard.h"

#include <QPixmapCache>
#include <QWidget>
#include <gtest/gtest.h>

using widgets::LetterKeyboard;

namespace {

QImage Pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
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
    const LetterKeyboard first(&parent, QPoint(0, 0), 7, 0);
    const LetterKeyboard second(&parent, QPoint(0, 100), 7, 0);
    for (int tag = 0; tag < LetterKeyboard::KeyCount; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Pixels(second.Key(tag)->grab()), Pixels(first.Key(tag)->grab()));
    }
}
