#include "core/Zodiac.h"

#include "platform/Convert.h"

namespace core {

namespace {
struct SignStart
{
    int month;
    int day;
};
// First day of signs 0 to 11; each sign lasts until the day before the next one starts.
constexpr SignStart kSignStarts[12] = {{1, 20}, {2, 19}, {3, 21}, {4, 20},  {5, 21},  {6, 22},
                                       {7, 23}, {8, 23}, {9, 23}, {10, 24}, {11, 23}, {12, 22}};
} // namespace

int ZodiacSign(const QString& date)
{
    const QDate day = platform::StrToDate(date);
    const int key = day.month() * 100 + day.day();
    int sign = 11; // 1 to 19 January still belong to the sign that began in December
    for (int i = 0; i < 12; ++i) {
        if (key >= kSignStarts[i].month * 100 + kSignStarts[i].day)
            sign = i;
    }
    return sign;
}

} // namespace core
