#pragma once

#include "core/SqlQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace core {

// The name search of the player picker: a substring of the name, narrowed by one of
// 27 groups (0 everybody, 1 top 25, 2 top 100, 3 born on today's day and month, 4 to 16
// one of 13 countries, 17 to 26 one of the user's ten categories). The reserved
// placeholder player is never listed.
class PlayerSearch
{
  public:
    static constexpr int GroupCount = 27;
    static constexpr int BirthdayGroup = 3;
    static constexpr int FirstCountryGroup = 4;
    static constexpr int FirstCategoryGroup = 17;
    static constexpr int ReservedPlayerId = 160;

    // The search text and the group's values go as parameters; a group outside the table
    // adds nothing.
    static SqlQuery NameQuery(const QString& text, int group, const QDate& today);
    // The search of everybody, as the pair picker runs it on each side.
    static SqlQuery NameQuery(const QString& text) { return NameQuery(text, 0, QDate()); }
    // The countries of groups 4 to 16, in list order.
    static const QStringList& GroupCountries();
};

} // namespace core
