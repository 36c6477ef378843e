/*
 * Reads the lines of an odds history into rows for the odds window and finds each player's best
 * price. ReadOddsLine converts the server stamp through the ToLocalTime it is given and writes
 * both odds with the program's decimal separator. It returns nothing on a conversion failure, so
 * the caller only has to skip empty results. FindBestOdds then scans the rows collected.
 */
#include "core/OddsLines.h"

#include "core/ServerTime.h"
#include "platform/Convert.h"
#include "platform/FormatSettings.h"

#include <QStringList>

namespace core {

std::optional<OddsRow> ReadOddsLine(const QString& line, bool swapped, const ToLocalTime& toLocal)
{
    QString cleaned = line;
    // "NULL" is removed before splitting, so a null field becomes empty and the tab positions stay
    // where they were.
    cleaned.remove(QStringLiteral("NULL"));
    const QStringList fields = cleaned.split(QChar('\t'));
    if (fields.size() < 4)
        return std::nullopt;

    OddsRow row;
    try {
        const QString local = toLocal(fields[0] + QChar(' ') + fields[1]);
        // An "Error" stamp still yields a row, with an empty Time, so its odds are still shown.
        if (local == QLatin1String("Error")) {
            row.Date = local;
        } else {
            // The result is cut at fixed offsets of "YYYY-MM-DD HH:MM": year at 0, month at 5, day
            // at 8, and five characters of time at 11.
            row.Date =
                local.mid(8, 2) + QChar('.') + local.mid(5, 2) + QChar('.') + local.mid(0, 4);
            row.Time = local.mid(11, 5);
        }
        const QChar separator = platform::FormatSettings::DecimalSeparator();
        // Field 2 holds the file's first player and field 3 its second; swapped reads them the
        // other way round.
        row.Odds1 = LocalizeDecimalPoint(fields[swapped ? 3 : 2], separator);
        row.Odds2 = LocalizeDecimalPoint(fields[swapped ? 2 : 3], separator);
        row.Value1 = platform::StrToFloat(row.Odds1);
        row.Value2 = platform::StrToFloat(row.Odds2);
    } catch (const platform::ConvertError&) {
        return std::nullopt;
    }
    return row;
}

BestOdds FindBestOdds(const std::vector<OddsRow>& rows)
{
    BestOdds best;
    double max1 = 0;
    double max2 = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        // Only a strictly greater value replaces the best, so the earliest row wins a tie.
        // Starting from 0 leaves -1 when no value is above 0.
        if (rows[i].Value1 > max1) {
            max1 = rows[i].Value1;
            best.Row1 = i;
        }
        if (rows[i].Value2 > max2) {
            max2 = rows[i].Value2;
            best.Row2 = i;
        }
    }
    return best;
}

} // namespace core
