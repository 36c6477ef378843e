/*
 * Builds and restyles the fixed-position labels of the detail windows. Each style helper copies
 * the widget's font or palette, changes one property and sets it back, so the label's other
 * settings stay as they were. SetText fits a label to its text, and SetAfter depends on that: it
 * places a label to the right of one whose width must already match its own text.
 * ShowBirthdayFacts chains these calls, setting each caption before placing the value that follows
 * it.
 */
#include "widgets/Labels.h"

#include "core/Language.h"
#include "core/PlayerComputations.h"
#include "platform/Resources.h"
#include "widgets/ShownText.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace widgets {

QLabel* PlacedLabel(QWidget* parent, const QString& name, QPoint at, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(at);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        // A pixel size rather than a point size, so the caption's height does not follow the
        // font's point size.
        font.setPixelSize(12);
        label->setFont(font);
    }
    return label;
}

QLabel* ValuePanel(QWidget* parent, const QString& name, const QRect& geometry, const QColor& color)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(geometry);
    panel->setAlignment(Qt::AlignCenter);
    QFont font = panel->font();
    font.setBold(true);
    panel->setFont(font);
    // Without filling its background the label would not paint the Window colour that
    // SetPanelColor sets.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    // The value is black on every panel colour, whatever text colour the style gives.
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    SetPanelColor(panel, color);
    return panel;
}

void SetPanelColor(QLabel* panel, const QColor& color)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
}

void SetText(QLabel* label, const QString& text)
{
    SetShownText(label, text);
    label->adjustSize();
}

void SetAfter(QLabel* label, const QLabel* before, const QString& text, int gap)
{
    SetText(label, text);
    // Example: `before` at x 10 and 50 wide with the default gap of 4 puts this label at x 64, on
    // the same top line; `before` must already have been fitted to its text.
    label->move(before->x() + before->width() + gap, before->y());
}

void SetTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void SetBold(QWidget* widget, bool bold)
{
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void LookLikeLink(QLabel* label)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    SetTextColor(label, Qt::blue);
    label->setCursor(Qt::PointingHandCursor);
}

void ShowBirthdayFacts(const BirthdayLabels& labels, const core::BirthdayFacts& facts,
                       const core::LanguageTable& texts)
{
    // Weekday names are texts from 409 on, indexed by facts.Weekday, and appear in brackets after
    // the birth date.
    SetAfter(labels.Weekday, labels.Birthdate,
             QStringLiteral("(") + texts[409 + facts.Weekday] + ')');
    SetText(labels.AgeCaption, texts[402]);
    SetAfter(labels.Age, labels.AgeCaption, QString::number(facts.Age));
    SetText(labels.DaysCaption, texts[403]);
    SetAfter(labels.Days, labels.DaysCaption, QString::number(facts.DaysToBirthday));
    for (QLabel* label :
         {labels.Weekday, labels.AgeCaption, labels.Age, labels.DaysCaption, labels.Days})
        label->show();
    if (facts.IsBirthdayToday()) {
        SetTextColor(labels.Days, Qt::red);
        SetTextColor(labels.Birthdate, Qt::red);
    }
    // Sign names start at text 421 and their date ranges at 433, both indexed by facts.Zodiac.
    labels.ZodiacName->setText(texts[421 + facts.Zodiac]);
    labels.ZodiacDates->setText(texts[433 + facts.Zodiac]);
    labels.ZodiacName->show();
    labels.ZodiacDates->show();
    // The sign's picture covers the "?".
    const QPixmap sign = platform::Resources::Bitmap(
        QStringLiteral("zodiak%1").arg(facts.Zodiac, 2, 10, QChar('0')));
    // Example: Zodiac 3 loads "zodiak03"; when that bitmap is missing, the "?" stays and the
    // picture label is not shown.
    if (!sign.isNull()) {
        labels.ZodiacPicture->setPixmap(sign);
        labels.ZodiacPicture->show();
        labels.ZodiacQuestion->hide();
    }
}

} // namespace widgets
