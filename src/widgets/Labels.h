#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace core {
struct BirthdayFacts;
class LanguageTable;
} // namespace core

// Labels of the detail windows, placed by hand as their layouts give them.
namespace widgets {

// A label at `at`; a bold one is a caption in 12 pixels.
QLabel* PlacedLabel(QWidget* parent, const QString& name, QPoint at, bool bold = false);

// A sunken box with a bold value centred on a colour of its own (a streak, a count).
QLabel* ValuePanel(QWidget* parent, const QString& name, const QRect& geometry,
                   const QColor& color);
void SetPanelColor(QLabel* panel, const QColor& color);

// Sets the text and fits the label to it.
void SetText(QLabel* label, const QString& text);
// A value `gap` pixels right of the label before it, once its text is set.
void SetAfter(QLabel* label, const QLabel* before, const QString& text, int gap = 4);
void SetTextColor(QLabel* label, const QColor& color);
void SetBold(QWidget* widget, bool bold = true);
// Blue and underlined, with the hand over it: a label whose clicks its window takes.
void LookLikeLink(QLabel* label);

// The rows of a profile that a known birth date fills.
struct BirthdayLabels
{
    QLabel* Birthdate;
    QLabel* Weekday;
    QLabel* AgeCaption;
    QLabel* Age;
    QLabel* DaysCaption;
    QLabel* Days;
    QLabel* ZodiacName;
    QLabel* ZodiacDates;
    QLabel* ZodiacPicture;
    QLabel* ZodiacQuestion; // the "?" that the sign's picture covers
};
// Shows weekday, age, days to the birthday (the date and the days in red on the birthday) and
// the zodiac sign; the birth date's own text is the caller's.
void ShowBirthdayFacts(const BirthdayLabels& labels, const core::BirthdayFacts& facts,
                       const core::LanguageTable& texts);

} // namespace widgets
