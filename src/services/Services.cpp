// The helpers and setters every implementation of the services shares.
#include "services/Services.h"

#include "core/Countries.h"
#include "core/MatchKey.h"
#include "core/ServerTime.h"
#include "core/TourCategory.h"
#include "platform/FormatSettings.h"
#include "platform/HttpClient.h"
#include "platform/OpenUrl.h"
#include "widgets/Colors.h"
#include "widgets/Flags.h"

#include <QLocale>

namespace services {

namespace {
QStringList CategoryList(const std::array<QString, 10>& names)
{
    // The country-name and flag lookups take the category names as a QStringList beside the
    // language texts.
    return QStringList(names.begin(), names.end());
}
} // namespace

QString Services::CountryName(const QString& code) const
{
    const MainWindowState& s = State();
    return core::CountryName(code, s.LanguageTable.Texts(), CategoryList(s.CategoryNames));
}

void Services::LoadFlagImage(QLabel* image, const QString& code) const
{
    const MainWindowState& s = State();
    widgets::LoadFlagImage(image, code, s.LanguageTable.Texts(), CategoryList(s.CategoryNames));
}

bool Services::OpenUrl(const QString& url) const
{
    return platform::OpenUrl(url);
}

void Services::ApplyProxySettings(platform::HttpClient& client) const
{
    const MainWindowState& s = State();
    // The client's current proxy is passed in together with the settings copies.
    client.SetProxy(platform::MakeProxy(s.UseProxy, s.ProxyAddr, s.ProxyPort, s.ProxyUserID,
                                        s.ProxyPassword, client.Proxy()));
}

QString Services::LocalizeDecimalPoint(const QString& text) const
{
    // Odds show the decimal separator of every other number of the program.
    return core::LocalizeDecimalPoint(text, platform::FormatSettings::DecimalSeparator());
}

QColor Services::TourRankColor(int category) const
{
    const MainWindowState& s = State();
    // Categories 0 to 3 each have a colour setting; any other number, negative ones included,
    // gives white.
    switch (category) {
    case 0:
        return widgets::ColorFromSetting(s.Rang0Col);
    case 1:
        return widgets::ColorFromSetting(s.Rang1Col);
    case 2:
        return widgets::ColorFromSetting(s.Rang2Col);
    case 3:
        return widgets::ColorFromSetting(s.Rang3Col);
    default:
        return Qt::white;
    }
}

QString Services::TourRankName(int category)
{
    return core::TourRankName(category);
}

QString Services::CurrentMatchKey()
{
    // The key follows ShownMatches()'s current record, so SeekSelectedMatch must run first to key
    // the grid's selected row.
    return core::MatchFileKey(ShownMatches());
}

void Services::SetPickedPair(const QString& first, const QString& second)
{
    MainWindowState& state = WritableState();
    // Both names are written together, so a cancelled pick clears both.
    state.PickedPair1 = first;
    state.PickedPair2 = second;
}

void Services::SetPickedTour(int tourId, int season, const QString& roundFilterSql,
                             const QString& roundFilterCaption)
{
    MainWindowState& state = WritableState();
    state.PickedTourId = tourId;
    state.PickedSeason = season;
    // PickedTourName is left alone here; SetPickedTourName keeps it in step with the selected row.
    state.RoundFilterSql = roundFilterSql;
    state.RoundFilterCaption = roundFilterCaption;
}

void Services::SetTodayContext(const core::TodayContext& context)
{
    // Only the TodayContext part of the state is assigned; the other bases and the fields stay as
    // they are.
    static_cast<core::TodayContext&>(WritableState()) = context;
}

} // namespace services
