// Server time stamps of the live scores and today's matches, turned into local time.
// Input: a byte choosing the zone, the extra hours of the settings, then the stamp.
#include "FuzzSupport.h"

#include "core/ServerTime.h"
#include "platform/Convert.h"

#include <QRegularExpression>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Zones with daylight saving on either half of the world, half and quarter hours, and
    // the extremes of the offsets.
    static const std::vector<QTimeZone> zones = [] {
        std::vector<QTimeZone> list{QTimeZone::utc()};
        for (const char* id : {"Europe/London", "America/New_York", "Australia/Lord_Howe",
                               "Asia/Kathmandu", "Pacific/Kiritimati", "Pacific/Pago_Pago"})
            list.emplace_back(QByteArray(id));
        return list;
    }();
    static const QRegularExpression localTime(QStringLiteral(R"(^-?\d+-\d\d-\d\d \d\d:\d\d$)"));

    fuzz::Input input(data, size);
    const QTimeZone& zone = zones[input.Byte() % zones.size()];
    const int tzHours = input.Number<int>();
    const QString stamp = QString::fromUtf8(input.Rest());

    try {
        const QString local = core::ServerTimeToLocal(stamp, zone, tzHours);
        if (stamp.size() != 19)
            fuzz::Check(local == QLatin1String("Error"), "a stamp of another length is an error",
                        stamp);
        else
            fuzz::Check(localTime.match(local).hasMatch(), "a local time as the grid shows it",
                        stamp + QLatin1String(" -> ") + local);
    } catch (const platform::ConvertError&) {
        fuzz::Check(stamp.size() == 19, "only a stamp of the right length fails", stamp);
    }
    return 0;
}
