#include "widgets/TabPages.h"

#include <QPixmapCache>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A tab widget of three pages on a window of its own, shown.
template <class Tabs> std::unique_ptr<QWidget> Window(const QSize& size, const QPalette& palette)
{
    auto window = std::make_unique<QWidget>();
    window->setPalette(palette);
    window->resize(size + QSize(16, 16));
    auto* tabs = new Tabs(window.get());
    tabs->setGeometry(QRect(QPoint(8, 8), size));
    for (const char* text : {"General", "Notes", "Player record"})
        tabs->addTab(new QWidget, QString::fromLatin1(text));
    window->show();
    return window;
}

QImage Shot(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The frame from the cache is the one the style draws: the first time, again, and for
// another size or palette, which are kept apart.
TEST(TabPages, LooksLikeTheStylesTabWidget)
{
    QPixmapCache::clear();
    QPalette dark = QPalette();
    dark.setColor(QPalette::Window, QColor(60, 60, 90));
    dark.setColor(QPalette::Button, QColor(90, 40, 40));
    const struct
    {
        QSize size;
        QPalette palette;
    } cases[] = {
        {{300, 200}, QPalette()}, {{300, 200}, QPalette()}, {{240, 260}, QPalette()},
        {{300, 200}, dark},       {{240, 260}, dark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        const auto ours = Window<widgets::TabPages>(c.size, c.palette);
        const auto plain = Window<QTabWidget>(c.size, c.palette);
        EXPECT_EQ(Shot(*ours), Shot(*plain));
    }
}
