/*
 * Compares widgets::TextLabel with QLabel pixel for pixel, and FitToText with adjustSize, over a
 * shared table of label setups. Each Case holds a text and a prepare step that works on either
 * label type. Picture builds the label on a coloured window of its own and grabs it. The store of
 * laid-out labels is shared, so each test empties it with ForgetLaidOutLabels and runs the table
 * twice: the first round fills the store and the second is served from it.
 */
#include "widgets/TextLabel.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Case
{
    // Printed on failure to tell the cases apart.
    const char* name;
    QString text;
    // Takes a QLabel so that the same step prepares a QLabel and a TextLabel alike.
    std::function<void(QLabel&)> prepare;
};

QFont PixelFace(const QFont& base, int pixels, bool bold, const char* family = nullptr)
{
    // With a family, a new font of that family is built; otherwise the label's own font is copied.
    // Either way the pixel size and weight are then set.
    QFont font = family ? QFont(QString::fromLatin1(family)) : base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void Nothing(QLabel&) {}

// The labels of the program's windows, and the ones that must take QLabel's own way.
const std::vector<Case>& Cases()
{
    // Built once on first call and kept for both tests and both rounds.
    static const std::vector<Case> cases = {
        {"plain", QStringLiteral("Category:"), Nothing},
        {"bold 12 px", QStringLiteral("Category:"),
         [](QLabel& l) { l.setFont(PixelFace(l.font(), 12, true)); }},
        {"12 px, accents and a pound", QStringLiteral("\u00A3 1.250.000 \u2013 \u00C5ngstr\u00F6m"),
         [](QLabel& l) { l.setFont(PixelFace(l.font(), 12, false)); }},
        {"19 px Arial bold", QStringLiteral("Crucible Theatre, Sheffield"),
         [](QLabel& l) { l.setFont(PixelFace(l.font(), 19, true, "Arial")); }},
        {"11 px, taller than its text", QStringLiteral("Jg 12.03.2005"),
         [](QLabel& l) {
             l.setFont(PixelFace(l.font(), 11, false));
             // Seven pixels taller than the text, so the vertical placement inside the label is
             // compared too.
             l.setFixedHeight(l.sizeHint().height() + 7);
         }},
        {"top", QStringLiteral("Top aligned"),
         [](QLabel& l) {
             l.setAlignment(Qt::AlignLeft | Qt::AlignTop);
             l.setFixedHeight(l.sizeHint().height() + 5);
         }},
        {"bottom, blue", QStringLiteral("Bottom aligned"),
         [](QLabel& l) {
             l.setAlignment(Qt::AlignLeft | Qt::AlignBottom);
             l.setFixedHeight(l.sizeHint().height() + 5);
             QPalette palette = l.palette();
             palette.setColor(QPalette::WindowText, Qt::blue);
             l.setPalette(palette);
         }},
        {"ampersand", QStringLiteral("Tom & Jerry"), Nothing},
        {"centred", QStringLiteral("Centred"),
         [](QLabel& l) {
             l.setAlignment(Qt::AlignCenter);
             // Thirty-one pixels wider than the text, so the centring is compared.
             l.setFixedWidth(l.sizeHint().width() + 31);
         }},
        {"rich text", QStringLiteral("<b>Tom</b> &amp; Jerry"), Nothing},
        {"plain format", QStringLiteral("<b>Tom</b> &amp; Jerry"),
         [](QLabel& l) { l.setTextFormat(Qt::PlainText); }},
        {"two lines", QStringLiteral("first line\nand a longer second"), Nothing},
        {"word wrap", QStringLiteral("a long text that wraps somewhere along its way"),
         [](QLabel& l) { l.setWordWrap(true); }},
        {"margin", QStringLiteral("Category:"), [](QLabel& l) { l.setMargin(5); }},
        {"frame", QStringLiteral("Category:"),
         [](QLabel& l) { l.setFrameStyle(QFrame::Panel | QFrame::Sunken); }},
        {"disabled", QStringLiteral("Category:"), [](QLabel& l) { l.setEnabled(false); }},
        {"empty", QString(), Nothing},
    };
    return cases;
}

// The label on a coloured window of its own, sized as adjustSize sizes it.
template <class Label> QImage Picture(const Case& c)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 235, 188));
    window.setPalette(palette);
    // Parented to the stack window, the label goes with it when Picture returns, after the grab.
    auto* label = new Label(c.text, &window);
    c.prepare(*label);
    label->move(3, 4);
    // adjustSize comes after prepare, so the size follows the font, margin, frame and fixed sizes
    // set there.
    label->adjustSize();
    // The label sits at (3, 4) with the same margin on the far side: a label of 80 x 16 gives a
    // window of 86 x 24.
    window.resize(label->size() + QSize(6, 8));
    // Converted to one format, so that the comparison sees only pixel values.
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A text label shows exactly the pixels QLabel shows: the first time, and again from the
// layout kept by the first.
TEST(TextLabel, PaintsAsQLabel)
{
    widgets::ForgetLaidOutLabels();
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : Cases()) {
            const QImage expected = Picture<QLabel>(c);
            EXPECT_EQ(Picture<widgets::TextLabel>(c), expected) << c.name << ", round " << round;
        }
    }
}

// A kept size is the size adjustSize gives, whatever the label measured before: the second
// round runs after every case has filled the store, each on a fresh label.
TEST(TextLabel, FitsAsAdjustSizeDoes)
{
    widgets::ForgetLaidOutLabels();
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : Cases()) {
            // Each round uses fresh labels, so a kept size cannot come from an earlier measure of
            // the same label.
            QLabel measured(c.text);
            c.prepare(measured);
            measured.adjustSize();
            QLabel fitted(c.text);
            c.prepare(fitted);
            // The fitted label never calls adjustSize; its size comes only from FitToText.
            widgets::FitToText(&fitted);
            EXPECT_EQ(fitted.size(), measured.size()) << c.name << ", round " << round;
        }
    }
}
