#pragma once

#include <QString>
#include <QVariant>
#include <array>

namespace platform {
class Settings;
}

namespace core {

// The copies of the stored settings that the main window keeps and every other
// window reads. Colours are kept as stored: 0x00BBGGRR.
struct MainSettings
{
    QString ProxyAddr;
    QString ProxyPort;
    QString ProxyUserID;
    QString ProxyPassword;
    QString UpdateURL25;
    QString AltUpdateURL25;
    bool ShowHints = false;
    bool Docs = false;
    bool AlgBio = false;
    bool ExitTray = false;
    bool MinTray = false;
    bool NotesWrap = false;
    bool ContrCursor = false;
    bool KbrdLayout = false;
    bool UseProxy = false;
    bool UseAltUpdateURL = false;
    int AllCol = 0;
    int SeasonCol = 0;
    int RoundCol = 0;
    int WCCol = 0;
    int DLCol = 0;
    int WinCol = 0;
    int LoseCol = 0;
    int Pla1Col = 0;
    int Pla2Col = 0;
    int CursorCol = 0;
    int MatCol = 0;
    int Rang0Col = 0;
    int Rang1Col = 0;
    int Rang2Col = 0;
    int Rang3Col = 0;
    int Tz = 0;
    std::array<QString, 8> RecentPlayers;
    std::array<int, 19> RoundColors{}; // index 0 is round id 1
    QString LocalUpdate;
};

// Reads every value in its fixed order. A missing or mistyped value throws
// platform::SettingsError and leaves the values after it untouched, so callers can
// tell how far the reading came.
void ReadSettings(const platform::Settings& settings, MainSettings& into);

// Writes "Players_m1" to "Players_m8" from the list (empty entries as empty texts), in
// one save.
void SaveRecentPlayers(platform::Settings& settings, const std::array<QString, 8>& players);

// A name already in the list leaves it unchanged; a new one goes first and the
// last entry drops out. Returns whether the list changed.
bool AddRecentPlayer(std::array<QString, 8>& players, const QString& name);

// Number of values ReadSettings reads, in order; for tests and messages.
int SettingsReadCount();
QString SettingsReadName(int position);
bool SettingsReadIsText(int position);
QVariant SettingsCopyAt(const MainSettings& settings, int position);

} // namespace core
