// Lines of an odds history from the web server, as the odds window reads them.
// Input: a byte choosing the swapped name and the decimal separator, the settings' extra
// hours, then the line.
#include "FuzzSupport.h"

#include "core/OddsLines.h"
#include "core/ServerTime.h"
#include "platform/FormatSettings.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.Byte();
    const bool swapped = flags & 1;
    platform::FormatSettings::SetDecimalSeparator(flags & 2 ? ',' : '.');
    const int tzHours = input.Number<int8_t>();
    const QString line = QString::fromUtf8(input.Rest());

    const core::ToLocalTime toLocal = [tzHours](const QString& stamp) {
        return core::ServerTimeToLocal(stamp, QTimeZone::utc(), tzHours);
    };
    const std::optional<core::OddsRow> row = core::ReadOddsLine(line, swapped, toLocal);
    if (!row)
        return 0;
    fuzz::Check(line.count(QChar('\t')) >= 3, "a read line has four fields", line);
    fuzz::Check(std::isfinite(row->Value1) && std::isfinite(row->Value2), "odds are numbers", line);
    fuzz::Check(row->Date != QLatin1String("Error") || row->Time.isEmpty(),
                "a stamp that is not whole shows no time", line);
    const core::OddsRow again = *core::ReadOddsLine(line, !swapped, toLocal);
    fuzz::Check(again.Odds1 == row->Odds2 && again.Odds2 == row->Odds1,
                "the swapped name exchanges the odds", line);
    return 0;
}
