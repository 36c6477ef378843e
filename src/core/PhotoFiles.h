#pragma once

#include <QString>

namespace core {

// A player's photo in the program folder, by his id in five digits at least
// ("photo/players/00042.jpg").
inline QString PlayerPhotoFile(int playerId)
{
    return QStringLiteral("photo/players/%1.jpg").arg(playerId, 5, 10, QLatin1Char('0'));
}

} // namespace core
