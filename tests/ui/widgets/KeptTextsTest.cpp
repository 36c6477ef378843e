#include "widgets/KeptTexts.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

QFont Face(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

// Each face keeps its own measures: the same text in many faces, asked in turns (more faces
// than the store keeps, so that it starts afresh midway), always measures as its face does.
TEST(KeptTexts, AdvanceIsTheFacesOwn)
{
    widgets::KeptTexts texts;
    const QString words[] = {QStringLiteral("Final"), QStringLiteral("10-8"),
                             QStringLiteral("\u00C5ngstr\u00F6m Sj\u00F6berg"), QString()};
    for (int round = 0; round < 2; ++round) {
        for (int pixels = 8; pixels < 48; ++pixels) {
            for (const bool bold : {false, true}) {
                const QFont font = Face(pixels, bold);
                for (const QString& word : words)
                    EXPECT_EQ(texts.Advance(font, word), QFontMetrics(font).horizontalAdvance(word))
                        << pixels << " px, bold " << bold << ", " << word.toStdString();
            }
        }
    }
}

// A list's first paint draws its texts plainly: a text is laid out when it is asked for again,
// or at once when the caller always wants the layout; the layout is of the text in the face.
TEST(KeptTexts, LaysOutOnTheSecondAsking)
{
    widgets::KeptTexts texts;
    const QFont small = Face(11, false);
    const QFont bold = Face(11, true);
    const QString name = QStringLiteral("Morwyn Cobbby");

    EXPECT_EQ(texts.Line(small, name, false), nullptr);
    const QStaticText* second = texts.Line(small, name, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), name);
    EXPECT_EQ(qRound(second->size().width()), QFontMetrics(small).horizontalAdvance(name));

    // Another face starts anew, unless the caller wants the layout now.
    EXPECT_EQ(texts.Line(bold, name, false), nullptr);
    const QStaticText* now = texts.Line(bold, QStringLiteral("Shoot-out"), true);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(qRound(now->size().width()),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("Shoot-out")));

    texts.Forget();
    EXPECT_EQ(texts.Line(small, name, false), nullptr);
}
