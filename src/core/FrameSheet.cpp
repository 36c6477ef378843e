/*
 * Turns a frame-score list into the rows of the frame sheet and builds the lookups for the
 * countries shown beside it. FrameSheetRows splits the list at ", ", strips the breaks from each
 * item with ScorePart, reads the two point counts with SplitFrameScore and keeps a running frame
 * count. The two query builders only return parameterised SqlQuery values for the caller to run.
 */
#include "core/FrameSheet.h"

#include "core/ListedName.h"
#include "core/ResultParsers.h"

namespace core {

namespace {

// The points of an item without the breaks around them: "(56) 72-15 (12)" gives "72-15".
QString ScorePart(const QString& item)
{
    // An item with only a right break, "0-75 (75)", skips the first cut and loses " (75)" in the
    // second; an item without breaks passes unchanged.
    QString score = item;
    const qsizetype close = score.indexOf(QStringLiteral(") "));
    if (close >= 0)
        score = score.mid(close + 2);
    const qsizetype open = score.indexOf(QStringLiteral(" ("));
    if (open >= 0)
        score.truncate(open);
    return score;
}

} // namespace

std::vector<FrameSheetRow> FrameSheetRows(const QString& frameScoreList)
{
    std::vector<FrameSheetRow> rows;
    int frames1 = 0;
    int frames2 = 0;
    for (const QString& item : frameScoreList.split(QStringLiteral(", "))) {
        int left = 0;
        int right = 0;
        SplitFrameScore(ScorePart(item), left, right);
        FrameSheetRow row;
        row.Item = item;
        row.Player1Won = left > right;
        // Any "147" in the item counts, whether it stands in a break or in the points.
        row.Maximum = item.contains(QStringLiteral("147"));
        (row.Player1Won ? frames1 : frames2) += 1;
        row.Frames1 = frames1;
        row.Frames2 = frames2;
        rows.push_back(row);
    }
    return rows;
}

// The sheet's names come from a list: a listed name also stands for the name it starts.
SqlQuery PlayerCountryQuery(const QString& playerName)
{
    QString text = QStringLiteral("select country_p from players where name_p=:1");
    // Ordering by length puts the shortest matching name first, so an exact match comes before a
    // longer name that only starts with it.
    if (MayBeListedName(playerName))
        text += QStringLiteral(" or ") + ListedNameOf(QStringLiteral("name_p")) +
                QStringLiteral("=:1 order by length(name_p)");
    return {text, {playerName}};
}

SqlQuery TourCountryQuery(const QString& tourName)
{
    return {QStringLiteral("select country_t from tours where name_t=:1 order by id_t"),
            {tourName}};
}

} // namespace core
