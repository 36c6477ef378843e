/*
 * Turns stored bet rows into what the journal shows: the inputs a bet type asks for, the pick
 * text, a row's status from its three flags and back, and the cells of one list row. Typed numbers
 * pass through ReadDecimal, and every figure meets a bound check before it is shown, so one
 * outside its bound prints as "?". ComputeBetStatistics groups adjacent rows by bet id and hands
 * each group to CountBet. StatisticsTexts then formats the resulting sums.
 */
#include "core/Bets.h"

#include "core/NumberFormat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace core {

BetTypeInputs InputsOfBetType(int typeId)
{
    BetTypeInputs inputs;
    // Only types 3 to 6 take a value. Types 3 and 4 label it with entry 471, and every other type
    // uses 472.
    inputs.valueBox = typeId >= 3 && typeId <= 6;
    inputs.valueLabelEntry = typeId == 3 || typeId == 4 ? 471 : 472;
    inputs.secondPlayerAndRound = typeId != kBetTypeWithoutOpponent;
    inputs.pickRadios = !(typeId == 2 || typeId == 5 || typeId == 6 || typeId == 7);
    return inputs;
}

QString PickText(int typeId, int pick, const QString& value, const QString& typeName)
{
    // A missing type row leaves typeName null, so even an id within 1 to 9 then gives "?".
    if (typeName.isNull() || typeId < 1 || typeId > kBetTypeCount)
        return QStringLiteral("?");
    const QString number = QString::number(pick);
    switch (typeId) {
    case 1:
        return number;
    case 2:
        return QStringLiteral("X");
    case 3:
        // For example, type 3 with pick 2 and value "1,5" gives "2 (-1,5)".
        return number + QStringLiteral(" (-") + value + QLatin1Char(')');
    case 4:
        return number + QStringLiteral(" (+") + value + QLatin1Char(')');
    case 5:
    case 6:
        return typeName + QLatin1Char(' ') + value;
    case 8:
        return typeName + QLatin1Char(' ') + number;
    default: // 7 and 9
        return typeName;
    }
}

BetStatus StatusOfFlags(const BetFlags& flags)
{
    // The result flag decides first, and returned outranks outcome. Flags {true, true, true} read
    // as Returned, and any flags with result false read as Unsettled.
    if (!flags.result)
        return BetStatus::Unsettled;
    if (flags.returned)
        return BetStatus::Returned;
    return flags.outcome ? BetStatus::Won : BetStatus::Lost;
}

BetFlags FlagsOfStatus(BetStatus status)
{
    switch (status) {
    case BetStatus::Lost:
        return {true, false, false};
    case BetStatus::Won:
        return {true, true, false};
    case BetStatus::Returned:
        return {true, false, true};
    case BetStatus::Unsettled:
        break;
    }
    return {};
}

namespace {

// The pictures stand in enum order, so a status's underlying value indexes its name.
// StatusOfPicture turns that index back into the status.
constexpr std::array<const char*, 4> kPictures = {"betunk", "betlos", "betwin", "betret"};

} // namespace

QString StatusPicture(BetStatus status)
{
    return QLatin1String(kPictures[static_cast<size_t>(status)]);
}

std::optional<BetStatus> StatusOfPicture(const QString& picture)
{
    for (size_t i = 0; i < kPictures.size(); ++i)
        if (picture == QLatin1String(kPictures[i]))
            return static_cast<BetStatus>(i);
    return std::nullopt;
}

std::optional<double> ReadDecimal(const QString& text)
{
    QString plain = text.trimmed();
    // Commas become points first, so "1,5" and "1.5" read alike, while "1,5.2" counts as two
    // separators.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.isEmpty() || plain.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    // Digits, one separator and a leading sign only: no exponents, no "inf" or "nan".
    bool digits = false;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        // Digits outside ASCII are refused here, though isDigit accepts them.
        const bool digit = c.isDigit() && c.unicode() < 128;
        digits = digits || digit;
        if (!digit && c != QLatin1Char('.') &&
            !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            return std::nullopt;
    }
    // A text made only of a sign or a point, such as "-" or ".", has no digit and is no number.
    if (!digits)
        return std::nullopt;
    // Such a text fails to convert only beyond a double's range: it then reads as infinity,
    // or as 0 below the smallest double.
    bool ok = false;
    return QLocale::c().toDouble(plain, &ok);
}

QString DecimalText(double value, QChar decimalSeparator)
{
    // Fifteen significant digits keep a stored figure short: 0.5 gives "0.5", which becomes "0,5"
    // with a comma separator.
    QString text = QString::number(value, 'g', 15);
    // A very large or small figure must not come out in exponent form, which no box reads.
    if (text.contains(QLatin1Char('e')))
        text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

bool WithinBound(double figure, double most)
{
    // NaN and the infinities fail isfinite, so a figure that read as no number or as beyond a
    // double's range is never within a bound.
    return std::isfinite(figure) && std::fabs(figure) <= most;
}

bool StakeWithinBound(double stake)
{
    // A stake of 0 is refused as well as a negative one.
    return stake > 0 && WithinBound(stake, kMostStake);
}

bool OddsWithinBound(double odds)
{
    return odds >= 1 && WithinBound(odds, kMostOdds);
}

QString StakeText(double stake, QChar decimalSeparator)
{
    return StakeWithinBound(stake) ? FormatTwoDecimals(stake, decimalSeparator)
                                   : QStringLiteral("?");
}

QString OddsText(double odds, QChar decimalSeparator)
{
    return OddsWithinBound(odds) ? FormatTwoDecimals(odds, decimalSeparator) : QStringLiteral("?");
}

std::optional<float> CombinedOdds(const QList<double>& legOdds)
{
    float product = 1;
    for (double odds : legOdds) {
        if (!OddsWithinBound(odds))
            return std::nullopt;
        // Odds 1.5 and 2 give 1.5, then 3. A leg outside its bound ends the loop at once with
        // none.
        product = static_cast<float>(product * odds);
    }
    if (!WithinBound(product, kMostCombinedOdds))
        return std::nullopt;
    return product;
}

QString ValueText(double value, QChar decimalSeparator)
{
    return WithinBound(value, kMostValue) ? DecimalText(value, decimalSeparator)
                                          : QStringLiteral("?");
}

std::array<QString, kBetListColumns> BetListCells(const BetRow& row, bool firstOfBet,
                                                  QChar decimalSeparator)
{
    std::array<QString, kBetListColumns> cells;
    // Cells 0 and 6 stay empty on later legs, so an accumulator shows its number and stake once.
    if (firstOfBet) {
        cells[0] = QString::number(row.id);
        cells[6] = StakeText(row.stake, decimalSeparator);
    }
    cells[1] = row.date;
    cells[2] = row.p1;
    // Type 7 has no opponent, so its second player cell is blank whatever p2 holds.
    cells[3] = row.type == kBetTypeWithoutOpponent ? QString() : row.p2;
    cells[4] = PickText(row.type, row.pick, ValueText(row.value, decimalSeparator), row.typeName);
    cells[5] = OddsText(row.odds, decimalSeparator);
    cells[7] = StatusPicture(StatusOfFlags(row.flags));
    cells[8] = row.bookieName.isNull() ? QStringLiteral("?") : row.bookieName;
    cells[9] = row.tour;
    cells[10] = row.round;
    return cells;
}

namespace {

void CountStatus(BetStatistics& s, BetStatus status)
{
    switch (status) {
    case BetStatus::Unsettled:
        ++s.unsettled;
        break;
    case BetStatus::Returned:
        ++s.returned;
        break;
    case BetStatus::Won:
        ++s.won;
        break;
    case BetStatus::Lost:
        ++s.lost;
        break;
    }
}

// The figures of one bet: a single row, or the legs of an accumulator. A bet whose money
// cannot be believed is counted, but its money is not.
void CountBet(BetStatistics& s, const BetFigures* first, const BetFigures* end)
{
    // Every leg's stake must be believable, not only the last one, whose stake is used below.
    const bool stakesBelieved =
        std::all_of(first, end, [](const BetFigures& leg) { return StakeWithinBound(leg.stake); });
    if (end - first == 1) {
        CountStatus(s, first->status);
        if (!stakesBelieved || !OddsWithinBound(first->odds))
            return;
        const float stake = static_cast<float>(first->stake);
        s.staked += stake;
        // A lost single adds only to staked. A won one returns stake times odds, worked out in
        // double and rounded once to float.
        if (first->status == BetStatus::Unsettled)
            s.unsettledStakes += stake;
        else if (first->status == BetStatus::Returned)
            s.returnedSum += stake;
        else if (first->status == BetStatus::Won)
            s.returnedSum = static_cast<float>(s.returnedSum + first->stake * first->odds);
        return;
    }
    bool anyUnsettled = false, anyWon = false, anyLost = false;
    QList<double> legOdds;
    legOdds.reserve(end - first);
    for (const BetFigures* leg = first; leg != end; ++leg) {
        legOdds.push_back(leg->odds);
        if (leg->status == BetStatus::Unsettled)
            anyUnsettled = true;
        else if (leg->status == BetStatus::Won)
            anyWon = true;
        else if (leg->status == BetStatus::Lost)
            anyLost = true;
    }
    // A lost leg loses the bet; otherwise an open leg keeps it open; otherwise a won leg wins it.
    // Only when every leg is returned is the bet Returned. Legs won, returned, won give Won.
    const BetStatus status = anyLost        ? BetStatus::Lost
                             : anyUnsettled ? BetStatus::Unsettled
                             : anyWon       ? BetStatus::Won
                                            : BetStatus::Returned;
    CountStatus(s, status);
    // CombinedOdds checks every leg, the returned ones included, as well as the whole product.
    if (!stakesBelieved || !CombinedOdds(legOdds))
        return;
    // A void leg drops out of the product it pays.
    float product = 1;
    // With odds 2 won and 1.5 returned, the product goes 2, then 3, then 3 / 1.5 = 2, so the bet
    // pays stake times 2.
    for (const BetFigures* leg = first; leg != end; ++leg) {
        product = static_cast<float>(product * leg->odds);
        if (leg->status == BetStatus::Returned)
            product = static_cast<float>(product / leg->odds);
    }
    // Every leg carries the whole stake: the last leg's is the bet's.
    const float legStake = static_cast<float>((end - 1)->stake);
    const double won = double(legStake) * double(product);
    // Only a won bet pays the product, so only its return is checked against kMostReturn. An
    // over-large return drops the bet's money from every sum.
    if (status == BetStatus::Won && !WithinBound(won, kMostReturn))
        return;
    // The stake counts once for the whole accumulator. A lost one adds to staked only, and one
    // with every leg returned pays back its stake.
    s.staked += legStake;
    if (status == BetStatus::Unsettled)
        s.unsettledStakes += legStake;
    else if (status == BetStatus::Won)
        s.returnedSum = static_cast<float>(s.returnedSum + won);
    else if (status == BetStatus::Returned)
        s.returnedSum += legStake;
}

} // namespace

BetStatistics ComputeBetStatistics(const std::vector<BetFigures>& rows)
{
    BetStatistics s;
    const BetFigures* begin = rows.data();
    const BetFigures* end = begin + rows.size();
    while (begin != end) {
        const BetFigures* groupEnd = begin + 1;
        // Only adjacent rows with the same id form one bet. Ids 5, 5, 4 give the groups {5, 5} and
        // {4}, while 5, 4, 5 give three separate bets.
        while (groupEnd != end && groupEnd->id == begin->id)
            ++groupEnd;
        CountBet(s, begin, groupEnd);
        begin = groupEnd;
    }
    return s;
}

BetStatisticsTexts StatisticsTexts(const BetStatistics& s, QChar sep)
{
    // A figure whose formatted text comes back empty shows as 0.
    const auto orZero = [](QString text) { return text.isEmpty() ? QStringLiteral("0") : text; };
    BetStatisticsTexts t;
    t.won = QString::number(s.won);
    t.lost = QString::number(s.lost);
    t.returned = QString::number(s.returned);
    t.unsettled = QString::number(s.unsettled);
    const int settled = s.Settled();
    // With nothing settled there is no percentage, so its label stays hidden. One won out of 2
    // settled gives 50.
    if (settled > 0)
        t.winPercentage = QStringLiteral(" (") +
                          orZero(FormatTwoDecimals(s.won * 100.0 / settled, sep)) +
                          QStringLiteral("%)");
    t.staked = orZero(FormatTwoDecimals(s.staked, sep));
    t.returnedSum = orZero(FormatTwoDecimals(s.returnedSum, sep));
    if (settled > 0) {
        // With nothing staked there is no return to speak of: 0, never a division by 0.
        const double onStakes =
            s.staked != 0 ? (double(s.returnedSum) - double(s.staked)) * 100.0 / s.staked : 0.0;
        // Staked 20 and returned 15 give (15 - 20) * 100 / 20 = -25, shown as "15 (-25%)".
        t.returnedSum +=
            QStringLiteral(" (") + orZero(FormatTwoDecimals(onStakes, sep)) + QStringLiteral("%)");
    }
    t.unsettledStakes = orZero(FormatTwoDecimals(s.unsettledStakes, sep));
    return t;
}

} // namespace core
