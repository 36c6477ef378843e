/*
 * Checks widgets::KeptStandardIcon against QStyle::standardIcon: the same drawing, the same icon
 * on repeat calls, and distinct icons for each picture and each style.
 */
#include "widgets/Decoration.h"

#include <QApplication>
#include <QCommonStyle>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

namespace {

QImage Drawn(const QIcon& icon)
{
    // Icons are compared by their 16×16 drawing, because two separately made icons can draw the
    // same pixels.
    return icon.pixmap(QSize(16, 16)).toImage();
}

} // namespace

// The kept icon draws as the style's own, is made once per style, and each style keeps its
// own icons.
TEST(KeptIcon, DrawsAsTheStylesIconAndIsKeptPerStyle)
{
    QStyle* style = QApplication::style();
    for (const auto picture : {QStyle::SP_LineEditClearButton, QStyle::SP_ArrowBack,
                               QStyle::SP_FileDialogContentsView, QStyle::SP_ArrowLeft}) {
        SCOPED_TRACE(int(picture));
        const QIcon first = widgets::KeptStandardIcon(style, picture);
        EXPECT_EQ(Drawn(first), Drawn(style->standardIcon(picture)));
        // An equal cache key means the kept icon was handed back again rather than made anew.
        EXPECT_EQ(widgets::KeptStandardIcon(style, picture).cacheKey(), first.cacheKey());
    }
    EXPECT_NE(widgets::KeptStandardIcon(style, QStyle::SP_ArrowBack).cacheKey(),
              widgets::KeptStandardIcon(style, QStyle::SP_ArrowLeft).cacheKey());

    // A second style gets its own icon even for the same picture.
    const auto other = std::make_unique<QCommonStyle>();
    EXPECT_NE(widgets::KeptStandardIcon(other.get(), QStyle::SP_ArrowBack).cacheKey(),
              widgets::KeptStandardIcon(style, QStyle::SP_ArrowBack).cacheKey());
}
