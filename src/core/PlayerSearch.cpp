#include "core/PlayerSearch.h"

namespace core {

const QStringList& PlayerSearch::GroupCountries()
{
    static const QStringList codes = {"eng", "sco", "wal", "nir", "irl", "tha", "chn",
                                      "mal", "aus", "ned", "can", "ind", "bel"};
    return codes;
}

SqlQuery PlayerSearch::NameQuery(const QString& text, int group, const QDate& today)
{
    SqlQuery query;
    query.text = QStringLiteral("select name_p from players where id_p<>%1 and name_p like :1")
                     .arg(ReservedPlayerId);
    query.params << QStringLiteral("%") + text + QStringLiteral("%");

    const int countries = int(GroupCountries().size());
    if (group == 1) {
        query.text += QStringLiteral(" and rank_p>0 and rank_p<26");
    } else if (group == 2) {
        query.text += QStringLiteral(" and rank_p>0 and rank_p<101");
    } else if (group == BirthdayGroup) {
        // Birth dates are stored as yyyy-mm-dd: the day and month close the date.
        query.text += QStringLiteral(" and date_p like :2");
        query.params << QStringLiteral("%-") + today.toString(QStringLiteral("MM-dd")) +
                            QStringLiteral("%");
    } else if (group >= FirstCountryGroup && group < FirstCountryGroup + countries) {
        query.text += QStringLiteral(" and country_p=:2");
        query.params << GroupCountries().at(group - FirstCountryGroup);
    } else if (group >= FirstCategoryGroup && group < GroupCount) {
        query.text += QStringLiteral(" and cat%1=true").arg(group - FirstCategoryGroup);
    }
    // In the order of the lists, so that the windows seldom have to sort: the name index
    // gives it for free.
    query.text += QStringLiteral(" order by name_p");
    return query;
}

} // namespace core
