/*
 * Draws boards, a display, flags, a letter key and icons onto one image for a person to look at.
 * Its only checks are that every flag and bitmap it asks for loads, and that the file is written
 * when TORVALE_RESOURCE_SHEET names one.
 */
#include "platform/Resources.h"
#include "widgets/Display.h"
#include "widgets/Flags.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using platform::Resources;

// Puts the boards and the main pictures side by side, to look at them. Set
// TORVALE_RESOURCE_SHEET to a file name to have the sheet saved (three times enlarged).
TEST(ResourceSheet, ShowsBoardsFlagsAndIcons)
{
    QWidget sheet;
    sheet.resize(420, 130);
    sheet.setAutoFillBackground(true);
    sheet.setPalette(QPalette(QColor(236, 236, 236)));

    auto* board = new widgets::TBoard(&sheet, 5, 5, QColor(203, 0, 252), "All", 3, true);
    board->SetValue(123, 45);
    board->show();
    auto* seasons = new widgets::TBoard(&sheet, 70, 5, QColor(0, 200, 200), "2024/25", 3, true);
    // The values 1000 and -5 show a too-large value clamped to 999 and a negative one drawn with
    // its minus.
    seasons->SetValue(1000, -5);
    seasons->show();
    auto* small = new widgets::TSmallBoard(&sheet, 135, 5, QColor(255, 255, 128), "Matches", 96, 4);
    small->SetValue(1234);
    small->show();
    auto* letters = new widgets::TDisplay(&sheet, 135, 50, 4);
    letters->SetValue(QString("A-D0"));

    QImage image(sheet.size(), QImage::Format_RGB32);
    sheet.render(&image);

    QPainter p(&image);
    const QStringList flags = {"ENG", "SCO", "WAL", "NIR", "IRL", "CHN", "THA", "SUI", "ISR", "GEO",
                               "YUG", "OOO", "TP0", "TP5", "TP6", "TP7", "TP8", "CT0", "CT9"};
    int x = 210;
    int y = 5;
    // Flags are laid 30 pixels apart from x 210, and a row wraps 22 pixels down once x passes 390.
    // That gives seven per row, at 210, 240 and so on up to 390.
    for (const QString& code : flags) {
        const QPixmap flag = widgets::FlagPixmap(code);
        ASSERT_FALSE(flag.isNull()) << code.toStdString();
        p.drawPixmap(x, y, flag);
        x += 30;
        if (x > 390) {
            x = 210;
            y += 22;
        }
    }

    // A letter key as the pickers build it: the face with a bold capital on it.
    QPixmap key = Resources::Bitmap("keybrd");
    ASSERT_FALSE(key.isNull());
    {
        QPainter face(&key);
        QFont font = face.font();
        font.setBold(true);
        face.setFont(font);
        // The capital is centred on x 10 by half its advance, with its baseline at 4 plus the
        // font's ascent.
        face.drawText(10 - face.fontMetrics().horizontalAdvance('W') / 2,
                      4 + face.fontMetrics().ascent(), "W");
    }
    p.drawPixmap(5, 100, key);

    x = 35;
    // Icons go in one row at y 103, 18 pixels apart from x 35, to the right of the key drawn at x
    // 5.
    for (const char* name :
         {"trayico", "info_yes", "info_no",   "info_yellow", "star",    "betwin",    "betlos",
          "betret",  "betunk",   "upd_cur",   "upd_end",     "upd_err", "countries", "tours",
          "years",   "results",  "opponents", "presets",     "scores",  "HINT",      "HINT7"}) {
        const QPixmap icon = Resources::Bitmap(name);
        ASSERT_FALSE(icon.isNull()) << name;
        p.drawPixmap(x, 103, icon);
        x += 18;
    }
    p.end();

    const QString file = qEnvironmentVariable("TORVALE_RESOURCE_SHEET");
    if (!file.isEmpty()) {
        // The sheet is scaled three times before saving, so that single pixels can be seen.
        EXPECT_TRUE(image.scaled(image.size() * 3).save(file));
    }
}
