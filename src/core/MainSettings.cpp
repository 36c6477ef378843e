/*
 * Reads the main settings into a MainSettings and gives a view of them by position, all through
 * one catalogue of entries. Each entry pairs a settings name and kind with two lambdas: one stores
 * a QVariant into the matching member, the other reads it back. ReadSettings walks the catalogue
 * and reads each value with the reader for its kind, secrets through SecretStore. The catalogue is
 * built once, on first use, and its order is what the SettingsRead functions and SettingsCopyAt
 * index by position. The recent-player helpers keep eight names, newest first.
 */
#include "core/MainSettings.h"

#include "platform/SecretStore.h"
#include "platform/Settings.h"

#include <functional>
#include <vector>

namespace core {

namespace {

// A secret is a text kept in the keyring when there is one (its settings value empty).
enum class Kind { Text, Secret, Boolean, Integer };

struct Entry
{
    QString name;
    Kind kind;
    std::function<void(MainSettings&, const QVariant&)> store;
    std::function<QVariant(const MainSettings&)> load;
};

template <typename T> Entry Value(const char* name, Kind kind, T MainSettings::*member)
{
    // v.value<T>() converts the value read to the member's type, so an entry's kind has to suit
    // the member it points at.
    return {name, kind, [member](MainSettings& s, const QVariant& v) { s.*member = v.value<T>(); },
            [member](const MainSettings& s) { return QVariant::fromValue(s.*member); }};
}

const std::vector<Entry>& Catalogue()
{
    // An immediately called lambda lets the loops below append to the list; being a function-local
    // static, it is built only once, on the first call.
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e = {
            Value("ProxyAddr", Kind::Text, &MainSettings::ProxyAddr),
            Value("ProxyPort", Kind::Text, &MainSettings::ProxyPort),
            Value("ProxyUserID", Kind::Text, &MainSettings::ProxyUserID),
            Value("ProxyPassword", Kind::Secret, &MainSettings::ProxyPassword),
            Value("UpdateURL25", Kind::Text, &MainSettings::UpdateURL25),
            Value("AltUpdateURL25", Kind::Text, &MainSettings::AltUpdateURL25),
            Value("ShowHints", Kind::Boolean, &MainSettings::ShowHints),
            Value("Docs", Kind::Boolean, &MainSettings::Docs),
            Value("AlgBio", Kind::Boolean, &MainSettings::AlgBio),
            Value("ExitTray", Kind::Boolean, &MainSettings::ExitTray),
            Value("MinTray", Kind::Boolean, &MainSettings::MinTray),
            Value("NotesWrap", Kind::Boolean, &MainSettings::NotesWrap),
            Value("ContrCursor", Kind::Boolean, &MainSettings::ContrCursor),
            Value("KbrdLayout", Kind::Boolean, &MainSettings::KbrdLayout),
            Value("UseProxy", Kind::Boolean, &MainSettings::UseProxy),
            Value("UseAltUpdateURL", Kind::Boolean, &MainSettings::UseAltUpdateURL),
            Value("AllCol", Kind::Integer, &MainSettings::AllCol),
            Value("SeasonCol", Kind::Integer, &MainSettings::SeasonCol),
            Value("RoundCol", Kind::Integer, &MainSettings::RoundCol),
            Value("WCCol", Kind::Integer, &MainSettings::WCCol),
            Value("DLCol", Kind::Integer, &MainSettings::DLCol),
            Value("WinCol", Kind::Integer, &MainSettings::WinCol),
            Value("LoseCol", Kind::Integer, &MainSettings::LoseCol),
            Value("Pla1Col", Kind::Integer, &MainSettings::Pla1Col),
            Value("Pla2Col", Kind::Integer, &MainSettings::Pla2Col),
            Value("CursorCol", Kind::Integer, &MainSettings::CursorCol),
            Value("MatCol", Kind::Integer, &MainSettings::MatCol),
            Value("Rang0Col", Kind::Integer, &MainSettings::Rang0Col),
            Value("Rang1Col", Kind::Integer, &MainSettings::Rang1Col),
            Value("Rang2Col", Kind::Integer, &MainSettings::Rang2Col),
            Value("Rang3Col", Kind::Integer, &MainSettings::Rang3Col),
            Value("tz", Kind::Integer, &MainSettings::Tz),
        };
        // These are the names "Players_m1" to "Players_m8", for RecentPlayers[0] to [7].
        for (int i = 0; i < 8; ++i)
            e.push_back(
                {QStringLiteral("Players_m%1").arg(i + 1), Kind::Text,
                 [i](MainSettings& s, const QVariant& v) { s.RecentPlayers[i] = v.toString(); },
                 [i](const MainSettings& s) { return QVariant(s.RecentPlayers[i]); }});
        // The number is zero-padded to two digits: index 0 is "R01col" and index 18 is "R19col".
        for (int i = 0; i < 19; ++i)
            e.push_back({QStringLiteral("R%1col").arg(i + 1, 2, 10, QChar('0')), Kind::Integer,
                         [i](MainSettings& s, const QVariant& v) { s.RoundColors[i] = v.toInt(); },
                         [i](const MainSettings& s) { return QVariant(s.RoundColors[i]); }});
        // LocalUpdate comes after the loops, at position 59 of 60: after the 32 named entries, the
        // 8 players and the 19 colours.
        e.push_back(Value("LocalUpdate", Kind::Text, &MainSettings::LocalUpdate));
        return e;
    }();
    return entries;
}

} // namespace

void ReadSettings(const platform::Settings& settings, MainSettings& into)
{
    for (const Entry& entry : Catalogue()) {
        switch (entry.kind) {
        case Kind::Text:
            entry.store(into, settings.ReadString(entry.name));
            break;
        case Kind::Secret:
            // A secret is read through SecretStore, which is handed the settings along with the
            // name.
            entry.store(into, platform::SecretStore::Read(settings, entry.name));
            break;
        case Kind::Boolean:
            entry.store(into, settings.ReadBool(entry.name));
            break;
        case Kind::Integer:
            entry.store(into, settings.ReadInteger(entry.name));
            break;
        }
    }
}

void SaveRecentPlayers(platform::Settings& settings, const std::array<QString, 8>& players)
{
    // The batch is opened on the same file before the eight writes and committed after them.
    platform::Settings::Batch batch(settings.FilePath());
    for (int i = 0; i < 8; ++i)
        settings.WriteString(QStringLiteral("Players_m%1").arg(i + 1), players[i]);
    batch.Commit();
}

bool AddRecentPlayer(std::array<QString, 8>& players, const QString& name)
{
    // A name already in any slot leaves the list unchanged and returns false; the comparison is
    // case-sensitive.
    for (const QString& p : players)
        if (p == name)
            return false;
    // The shift runs from the end, so the name in slot 7 drops off: "a".."h" plus "x" gives "x",
    // "a".."g".
    for (int i = 7; i > 0; --i)
        players[i] = players[i - 1];
    players[0] = name;
    return true;
}

int SettingsReadCount()
{
    return int(Catalogue().size());
}

QString SettingsReadName(int position)
{
    // at() throws std::out_of_range for a position outside 0 to SettingsReadCount() - 1.
    return Catalogue().at(position).name;
}

bool SettingsReadIsText(int position)
{
    const Kind kind = Catalogue().at(position).kind;
    // Secrets count as text here, although they are read through SecretStore.
    return kind == Kind::Text || kind == Kind::Secret;
}

QVariant SettingsCopyAt(const MainSettings& settings, int position)
{
    // The result is the member's current value, wrapped by the entry's load lambda.
    return Catalogue().at(position).load(settings);
}

} // namespace core
