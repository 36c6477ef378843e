#pragma once

#include "core/MainSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace db {
class Connection;
}
namespace platform {
class Settings;
}

// What the options dialog edits and how OK stores it: the values it writes, in their
// order and kind, the colour panels with their default colours, and the category names.
namespace core::Options {

enum class Kind { Text, Secret, Boolean, Colour };

// One value the dialog writes. Colours are kept as stored: 0x00BBGGRR.
struct Value
{
    QString name; // as written ("R05Col"; start-up reads "R05col", names ignore case)
    Kind kind;
    int defaultColour = -1; // what the Default button puts back; -1 for other kinds
};

// Every value OK writes, in the order of writing, without "Lang_ID", which comes last.
const std::vector<Value>& Values();
// The main window's copy of a value; a value of another kind gives an empty QVariant.
QVariant CopyOf(const MainSettings& settings, const QString& name);
int& ColourOf(MainSettings& settings, const QString& name);
int ColourOf(const MainSettings& settings, const QString& name);

// The dialog's pages, in the order of the tree's nodes.
enum Page {
    GeneralPage,
    ConnectionPage,
    ColoursNode, // the parent node of the colour pages; shows only the Default button
    CategoryColourPage,
    QualifyingColourPage,
    MainDrawColourPage,
    BoardColourPage,
    OtherColourPage,
    BiorhythmPage,
    CategoryNamePage,
    DatabasePage,
    PageCount
};

// One colour panel of the dialog.
struct ColourPanel
{
    const char* name;    // the control
    const char* caption; // shown unless textEntry names a language entry
    int textEntry;       // -1: the caption above
    Page page;
    const char* setting;
};
// The 32 panels, page by page in the order they are shown.
const std::vector<ColourPanel>& ColourPanels();

// Opens the key and writes every value of Values() from `values`, then "Lang_ID", in one
// save; the proxy password goes through the secret store. Throws platform::SettingsError.
void Write(platform::Settings& key, const MainSettings& values, const QString& language);

// Copies what the dialog edits from `from` into the main window's copies; the other values
// (update addresses, time zone, recent players, rounds 14 and 15, ...) stay.
void CopyEdited(const MainSettings& from, MainSettings& into);

// The language names the dialog lists: the ".lng" files of `folder` without their
// extension, in the order the folder gives them.
QStringList LanguageNames(const QString& folder);
// The language OK keeps: the chosen one, or the previous one when none was chosen.
QString KeptLanguage(const QString& chosen, const QString& previous);

// The three biorhythm periods (physical, emotional, intellectual) as the page shows them.
std::array<QString, 3> BiorhythmPeriods(bool precise);

// Stores the ten category names as rows id_cat 1 to 10 of table "categories", in one
// transaction: a failure stores none of them. Throws db::Error.
void SaveCategoryNames(db::Connection& user, const std::array<QString, 10>& names);

} // namespace core::Options
