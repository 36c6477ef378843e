// Filter codes as they come back from saved filters: a code is looked up in the table,
// and only the table's own codes may shape the statement; anything else is a country
// and goes as a parameter. Input: the focused player's id and rank (a rank of 0 stands
// for an unranked player), a list position, then the code.
#include "FuzzSupport.h"

#include "core/FilterCodes.h"
#include "core/MatchFilter.h"
#include "core/MatchListQuery.h"
#include "platform/db/Error.h"
#include "platform/db/JetSql.h"

#include <QSet>

using core::FilterCodes;

namespace {

core::SqlQuery PlayerView(const QString& opponent, const QString& tourCountry, int playerId,
                          std::optional<int> ownRank)
{
    core::MatchFilter filter = core::MatchFilter::ResetState();
    filter.OpponentCode = opponent;
    filter.TourCountryCode = tourCountry;
    return core::MatchListQuery::PlayerView(filter, playerId, ownRank);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const int playerId = input.Number<int>();
    const int rank = input.Number<int>();
    const std::optional<int> ownRank = rank == 0 ? std::nullopt : std::optional<int>(rank);
    const int position = input.Number<int>();
    const QString code = QString::fromUtf8(input.Rest());

    const QString atPosition = FilterCodes::Code(position);
    fuzz::Check(atPosition.isEmpty() == (position < 0 || position >= FilterCodes::Count),
                "a position outside the table gives no code", QString::number(position));
    const int index = FilterCodes::IndexOf(code);
    fuzz::Check(index < 0 || FilterCodes::Code(index) == code, "a code is found where it stands",
                code);
    fuzz::Check(!FilterCodes::IsTourCountryCode(code) || FilterCodes::IsOpponentCode(code),
                "a tournament country is an opponent choice too", code);

    // The statement text is one that a code of the table, or any other country, gives.
    const QString all = QStringLiteral("ALL");
    QSet<QString> shapes{PlayerView(QStringLiteral("GER"), all, playerId, ownRank).text};
    for (const QString& known : FilterCodes::All())
        shapes.insert(PlayerView(known, all, playerId, ownRank).text);
    const core::SqlQuery byOpponent = PlayerView(code, all, playerId, ownRank);
    fuzz::Check(shapes.contains(byOpponent.text), "an opponent code shapes no new statement", code);
    const core::SqlQuery byCountry = PlayerView(all, code, playerId, ownRank);
    fuzz::Check(
        byCountry.text ==
            PlayerView(all, code == all ? all : QStringLiteral("GER"), playerId, ownRank).text,
        "a tournament country is a parameter", code);

    for (const core::SqlQuery& query : {byOpponent, byCountry}) {
        try {
            db::TranslateJetSql(query.text);
        } catch (const db::Error& e) {
            fuzz::Fail("the statement translates", QString::fromUtf8(e.what()));
        }
    }
    return 0;
}
