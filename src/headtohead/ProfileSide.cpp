/*
 * Lays out one half of the profiles tab: captioned values for birth date, country, rank,
 * professional start and home town, plus a zodiac box. The age and day labels and the zodiac image
 * start hidden. Fill runs the profile query by name on the caller's data set and shows the
 * birthday, country and rank from the card. It hides the pro and town lines when they are empty
 * and returns the profile it read. Several labels start at the same point and are placed next to
 * their captions only when their text is set.
 */
#include "headtohead/ProfileSide.h"

#include "platform/Resources.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Labels.h"

#include <QFrame>
#include <QLabel>

namespace headtohead {

namespace {

// For example, a value 30 pixels wide starts at x 342.
constexpr int kHalfRight = 372; // where the right-aligned values end

using widgets::SetAfter;
using widgets::SetText;

// A value whose right edge stays at the half's right end, its caption ending 4 pixels left of it.
void SetRightAligned(QLabel* caption, const QString& captionText, QLabel* value,
                     const QString& text)
{
    // The value's text is set first so that its width is known before it moves, and the caption is
    // then placed from the value's new position.
    SetText(value, text);
    value->move(kHalfRight - value->width(), value->y());
    SetText(caption, captionText);
    caption->move(value->x() - 4 - caption->width(), caption->y());
}

} // namespace

ProfileSide::ProfileSide(int side, QWidget* half, const services::Services& main) : m_main(main)
{
    // With side 2, "Birthdate%1Label" becomes "Birthdate2Label".
    const auto name = [side](const char* format) { return QString::fromLatin1(format).arg(side); };
    BirthdateLabel = widgets::PlacedLabel(half, name("Birthdate%1Label"), {4, 3}, true);
    Birthdate = widgets::PlacedLabel(half, name("Birthdate%1"), {4, 3});
    DowLabel = widgets::PlacedLabel(half, name("Dow%1Label"), {4, 3});
    AgeLabel = widgets::PlacedLabel(half, name("Age%1Label"), {4, 19}, true);
    Age = widgets::PlacedLabel(half, name("Age%1"), {4, 19});
    DayLabel = widgets::PlacedLabel(half, name("Day%1Label"), {4, 35}, true);
    Day = widgets::PlacedLabel(half, name("Day%1"), {4, 35});
    ProLabel = widgets::PlacedLabel(half, name("Pro%1Label"), {4, 67}, true);
    Pro = widgets::PlacedLabel(half, name("Pro%1"), {4, 67});
    TownLabel = widgets::PlacedLabel(half, name("Town%1Label"), {4, 83}, true);
    Town = widgets::PlacedLabel(half, name("Town%1"), {4, 83});
    CountryLabel = widgets::PlacedLabel(half, name("Country%1Label"), {4, 3}, true);
    Country = widgets::PlacedLabel(half, name("Country%1"), {4, 3});
    RankLabel = widgets::PlacedLabel(half, name("Rank%1Label"), {4, 19}, true);
    Rank = widgets::PlacedLabel(half, name("Rank%1"), {4, 19});
    // These stay hidden until a birth date that reads lets ShowBirthdayFacts fill them.
    for (QLabel* hidden : {DowLabel, AgeLabel, Age, DayLabel, Day})
        hidden->hide();

    // Side 1's zodiac box sits at the inner edge, x 274, and side 2's at x 4, mirroring the streak
    // boxes.
    const int zodiacLeft = side == 1 ? 274 : 4;
    ZodiakLabel = widgets::PlacedLabel(half, name("ZodiakLabel%1"), {zodiacLeft, 334}, true);
    ZodiakPanel = new QFrame(half);
    ZodiakPanel->setObjectName(name("ZodiakPanel%1"));
    ZodiakPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ZodiakPanel->setGeometry(zodiacLeft, 348, 99, 104);
    ZodiakQuestion = widgets::PlacedLabel(ZodiakPanel, name("ZodiakQuestion%1"), {40, 16});
    QFont question = ZodiakQuestion->font();
    question.setBold(true);
    question.setPixelSize(32);
    ZodiakQuestion->setFont(question);
    // The question mark stands in the box until a birthday is read; the image, name and date
    // labels are hidden.
    SetText(ZodiakQuestion, QStringLiteral("?"));
    ZodiakImage = widgets::PlacedLabel(ZodiakPanel, name("ZodiakImage%1"), {2, 6});
    ZodiakImage->resize(95, 64);
    ZodiakImage->setAlignment(Qt::AlignCenter);
    ZodiakImage->hide();
    NameZodiak = widgets::PlacedLabel(ZodiakPanel, name("NameZodiak%1"), {5, 72}, true);
    DateZodiak = widgets::PlacedLabel(ZodiakPanel, name("DateZodiak%1"), {5, 87});
    for (QLabel* label : {NameZodiak, DateZodiak}) {
        label->resize(89, 15);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->hide();
    }
}

core::PlayerProfile ProfileSide::Fill(db::DataSet& rows, const QString& name,
                                      const services::ShownPlayerCard& card, const QDate& today)
{
    // rows is left open after reading; the caller owns the data set.
    db::OpenQuery(rows, core::PlayerProfileQuery(name));
    const core::PlayerProfile profile = core::ReadPlayerProfile(rows);

    ShowBirthday(card.BirthDate, today);
    SetRightAligned(CountryLabel, m_main.Text(63), Country, card.Country);
    SetRightAligned(RankLabel, m_main.Text(60), Rank, card.Rank);

    // text is a reference into profile, which outlives the loop below.
    const struct
    {
        QLabel* caption;
        QLabel* value;
        int entry;
        const QString& text;
    } lines[] = {{ProLabel, Pro, 406, profile.Pro}, {TownLabel, Town, 405, profile.Lives}};
    for (const auto& line : lines) {
        SetText(line.caption, m_main.Text(line.entry));
        SetAfter(line.value, line.caption, line.text);
        // An empty value hides both the value and its caption.
        line.caption->setVisible(!line.text.isEmpty());
        line.value->setVisible(!line.text.isEmpty());
    }
    return profile;
}

void ProfileSide::ShowBirthday(const QString& birthDate, const QDate& today)
{
    SetText(BirthdateLabel, m_main.Text(62));
    const auto facts = core::ComputeBirthdayFacts(birthDate, today);
    // A date that does not read is shown as an unknown one: the rest of the window still opens.
    SetAfter(Birthdate, BirthdateLabel, facts ? birthDate : QStringLiteral("N/A"));
    if (facts) {
        // Only a date that reads reaches here, so the hidden facts labels are shown only for it.
        widgets::ShowBirthdayFacts({Birthdate, DowLabel, AgeLabel, Age, DayLabel, Day, NameZodiak,
                                    DateZodiak, ZodiakImage, ZodiakQuestion},
                                   *facts, m_main.State().LanguageTable);
    }
}

// Only the zodiac caption is set here; Fill writes the other captions each time it runs.
void ProfileSide::SetCaptions()
{
    SetText(ZodiakLabel, m_main.Text(409));
}

} // namespace headtohead
