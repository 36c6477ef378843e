/*
 * Turns the category numbers 0 to 3 into display names through one switch, with one shared text
 * for every other value.
 */
#include "core/TourCategory.h"

namespace core {

QString TourRankName(int category)
{
    switch (category) {
    case 0:
        return QStringLiteral("Premier League");
    case 1:
        return QStringLiteral("Invitational tournaments");
    case 2:
        return QStringLiteral("Ranking tournaments");
    case 3:
        return QStringLiteral("World Championships");
    default:
        return QStringLiteral("Error");
    }
}

} // namespace core
