/*
 * Describes every stored option once, in a table of bindings, and builds everything else from it.
 * That covers the list of options, reading single values, saving to the settings store and copying
 * between settings objects. Each binding pairs a public Value with a loader and a storer on
 * MainSettings; colours also carry a pointer getter so they can be edited in place. Every lookup
 * by name is a case-insensitive linear search of that table. The dialog's colour panels name their
 * bindings by these stored names, so the two tables must stay in step.
 */
#include "core/Options.h"

#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "platform/db/Connection.h"

#include <QDir>

#include <functional>

namespace core::Options {

namespace {

// load and store pass through QVariant so that one loop can handle every kind. colour stays null
// for settings that are not colours, and FindColour tests exactly that.
struct Binding
{
    Value value;
    std::function<QVariant(const MainSettings&)> load;
    std::function<void(MainSettings&, const QVariant&)> store;
    int* (*colour)(MainSettings&) = nullptr;
};

// The kind only decides how Write stores the value, so it has to suit T: a Boolean kind on a
// QString member would be written through toBool.
template <typename T> Binding Bind(const char* name, Kind kind, T MainSettings::*member)
{
    return {{name, kind},
            [member](const MainSettings& s) { return QVariant::fromValue(s.*member); },
            [member](MainSettings& s, const QVariant& v) { s.*member = v.value<T>(); }};
}

// Colours also reach their member directly, so the dialog can edit them in place.
template <auto Member> Binding Colour(const char* name, int colour)
{
    // Member is a template argument, so none of the lambdas needs a capture. That lets the pointer
    // getter convert to the plain function pointer that colour holds.
    return {{name, Kind::Colour, colour},
            [](const MainSettings& s) { return QVariant(s.*Member); },
            [](MainSettings& s, const QVariant& v) { s.*Member = v.toInt(); },
            [](MainSettings& s) { return &(s.*Member); }};
}

// Round indexes RoundColors at Round - 1, so round 1 uses slot 0. The name is padded to two
// digits, which makes round 7 "R07Col", the form the panel table uses.
template <int Round> Binding RoundColour(int colour)
{
    static_assert(Round >= 1 && Round <= 19);
    return {{QStringLiteral("R%1Col").arg(Round, 2, 10, QChar('0')), Kind::Colour, colour},
            [](const MainSettings& s) { return QVariant(s.RoundColors[Round - 1]); },
            [](MainSettings& s, const QVariant& v) { s.RoundColors[Round - 1] = v.toInt(); },
            [](MainSettings& s) { return &s.RoundColors[Round - 1]; }};
}

const std::vector<Binding>& Bindings()
{
    // Write saves the options in this order and Values lists them in it. Rounds 14 and 15 have no
    // binding, so their RoundColors slots are never loaded, saved or copied.
    static const std::vector<Binding> bindings = {
        Bind("ProxyAddr", Kind::Text, &MainSettings::ProxyAddr),
        Bind("ProxyPort", Kind::Text, &MainSettings::ProxyPort),
        Bind("ProxyUserID", Kind::Text, &MainSettings::ProxyUserID),
        Bind("ProxyPassword", Kind::Secret, &MainSettings::ProxyPassword),
        Bind("ShowHints", Kind::Boolean, &MainSettings::ShowHints),
        Bind("MinTray", Kind::Boolean, &MainSettings::MinTray),
        Bind("ExitTray", Kind::Boolean, &MainSettings::ExitTray),
        Bind("NotesWrap", Kind::Boolean, &MainSettings::NotesWrap),
        Bind("ContrCursor", Kind::Boolean, &MainSettings::ContrCursor),
        Bind("KbrdLayout", Kind::Boolean, &MainSettings::KbrdLayout),
        Bind("AlgBio", Kind::Boolean, &MainSettings::AlgBio),
        Bind("UseProxy", Kind::Boolean, &MainSettings::UseProxy),
        Bind("UseAltUpdateURL", Kind::Boolean, &MainSettings::UseAltUpdateURL),
        Bind("Docs", Kind::Boolean, &MainSettings::Docs),
        Colour<&MainSettings::AllCol>("AllCol", 0xFC00CB),
        Colour<&MainSettings::SeasonCol>("SeasonCol", 0xFFDE00),
        Colour<&MainSettings::RoundCol>("RoundCol", 0x44FF8B),
        Colour<&MainSettings::WCCol>("WCCol", 0x26C9FF),
        Colour<&MainSettings::DLCol>("DLCol", 0x004AFF),
        Colour<&MainSettings::MatCol>("MatCol", 0x3F85CD),
        RoundColour<1>(0xF1FCFF),
        RoundColour<2>(0xD5F6FF),
        RoundColour<3>(0xBCEFFF),
        RoundColour<4>(0xA1EAFF),
        RoundColour<5>(0x87E3FF),
        RoundColour<6>(0x6DDDFF),
        RoundColour<7>(0xC7CCFF),
        RoundColour<8>(0xF1FFF6),
        RoundColour<9>(0xD6FFE6),
        RoundColour<10>(0xBFFFD7),
        RoundColour<11>(0xA6FFC7),
        RoundColour<12>(0x8DFFB4),
        RoundColour<13>(0x6CFF9C),
        RoundColour<16>(0xFEA8FE),
        RoundColour<17>(0xFFF1D1),
        RoundColour<18>(0xFFE4A4),
        RoundColour<19>(0xFFCE54),
        Colour<&MainSettings::CursorCol>("CursorCol", 0xD1CE00),
        Colour<&MainSettings::WinCol>("WinCol", 0xF0FFF0),
        Colour<&MainSettings::LoseCol>("LoseCol", 0xF5F0FF),
        Colour<&MainSettings::Pla1Col>("Pla1Col", 0xFFFFE0),
        Colour<&MainSettings::Pla2Col>("Pla2Col", 0xE6F5FD),
        Colour<&MainSettings::Rang0Col>("Rang0Col", 0x90FEFD),
        Colour<&MainSettings::Rang1Col>("Rang1Col", 0xA2D3FE),
        Colour<&MainSettings::Rang2Col>("Rang2Col", 0x9BD289),
        Colour<&MainSettings::Rang3Col>("Rang3Col", 0xE4AD49),
    };
    return bindings;
}

// On equal names the first entry wins, and each call scans the table again.
const Binding* Find(const QString& name)
{
    for (const Binding& binding : Bindings())
        if (binding.value.name.compare(name, Qt::CaseInsensitive) == 0)
            return &binding;
    return nullptr;
}

// Throws std::invalid_argument for an unknown name and also for a known setting that is not a
// colour, such as "ShowHints".
const Binding& FindColour(const QString& name)
{
    const Binding* binding = Find(name);
    if (!binding || !binding->colour)
        throw std::invalid_argument("no colour setting " + name.toStdString());
    return *binding;
}

} // namespace

const std::vector<Value>& Values()
{
    // The list is built from Bindings on the first call, in table order, and the static
    // initialisation keeps it from being built twice.
    static const std::vector<Value> values = [] {
        std::vector<Value> v;
        for (const Binding& binding : Bindings())
            v.push_back(binding.value);
        return v;
    }();
    return values;
}

QVariant CopyOf(const MainSettings& settings, const QString& name)
{
    const Binding* binding = Find(name);
    // Unlike ColourOf, an unknown name gives an invalid QVariant here instead of throwing.
    return binding ? binding->load(settings) : QVariant();
}

int& ColourOf(MainSettings& settings, const QString& name)
{
    // The reference points into settings, so it is valid only as long as that object lives.
    return *FindColour(name).colour(settings);
}

int ColourOf(const MainSettings& settings, const QString& name)
{
    // The const overload reads through load, because the pointer getter needs a MainSettings it
    // can modify.
    return FindColour(name).load(settings).toInt();
}

const std::vector<ColourPanel>& ColourPanels()
{
    // A panel's last field must be the name of a colour binding for ColourOf to find it. The round
    // panels use the padded names RoundColour builds; R14Col and R15Col appear in neither table.
    static const std::vector<ColourPanel> panels = {
        {"WCPanel", "World Championships", -1, CategoryColourPage, "Rang3Col"},
        {"RTPanel", "Ranking tournaments", -1, CategoryColourPage, "Rang2Col"},
        {"ITPanel", " Invitational tournaments", -1, CategoryColourPage, "Rang1Col"},
        {"PLPanel", "Premier League", -1, CategoryColourPage, "Rang0Col"},
        {"qr1Panel", "q-Round 1", -1, QualifyingColourPage, "R01Col"},
        {"qr2Panel", "q-Round 2", -1, QualifyingColourPage, "R02Col"},
        {"qr3Panel", "q-Round 3", -1, QualifyingColourPage, "R03Col"},
        {"qr4Panel", "q-Round 4", -1, QualifyingColourPage, "R04Col"},
        {"qr5Panel", "q-Round 5", -1, QualifyingColourPage, "R05Col"},
        {"qr6Panel", "q-Round 6", -1, QualifyingColourPage, "R06Col"},
        {"wcrPanel", "WC Round", -1, QualifyingColourPage, "R07Col"},
        {"R1Panel", "Round 1", -1, MainDrawColourPage, "R08Col"},
        {"R2Panel", "Round 2", -1, MainDrawColourPage, "R09Col"},
        {"R3Panel", "Round 3", -1, MainDrawColourPage, "R10Col"},
        {"R4Panel", "Round 4", -1, MainDrawColourPage, "R11Col"},
        {"R5Panel", "Round 5", -1, MainDrawColourPage, "R12Col"},
        {"R6Panel", "Round 6", -1, MainDrawColourPage, "R13Col"},
        {"RRPanel", "Robin", -1, MainDrawColourPage, "R16Col"},
        {"F4Panel", "Quarter-final", -1, MainDrawColourPage, "R17Col"},
        {"F2Panel", "Semi-final", -1, MainDrawColourPage, "R18Col"},
        {"FPanel", "Final", -1, MainDrawColourPage, "R19Col"},
        {"AllSBPanel", "All matches", -1, BoardColourPage, "AllCol"},
        {"SeasonSBPanel", "Seasons", -1, BoardColourPage, "SeasonCol"},
        {"RoundSBPanel", "Rounds", -1, BoardColourPage, "RoundCol"},
        {"WCSBPanel", "World Championships", -1, BoardColourPage, "WCCol"},
        {"DLSBPanel", "", 65, BoardColourPage, "DLCol"},
        {"MatSBPanel", "", 64, BoardColourPage, "MatCol"},
        {"WinPanel", "Win", -1, OtherColourPage, "WinCol"},
        {"LosePanel", "Lose", -1, OtherColourPage, "LoseCol"},
        {"Pla1Panel", "Player 1", -1, OtherColourPage, "Pla1Col"},
        {"Pla2Panel", "Player 2", -1, OtherColourPage, "Pla2Col"},
        {"CursorPanel", "Cursor", -1, OtherColourPage, "CursorCol"},
    };
    return panels;
}

void Write(platform::Settings& key, const MainSettings& values, const QString& language)
{
    // The batch begins before the key is opened and is committed only after the last write,
    // including Lang_ID. If any write throws, Commit is not reached.
    platform::Settings::Batch batch(key.FilePath());
    key.Open(platform::Settings::Access::CreateAllowed);
    for (const Binding& binding : Bindings()) {
        const QVariant value = binding.load(values);
        // The kind chooses the writer; a Secret goes to SecretStore instead of being written as a
        // plain string.
        switch (binding.value.kind) {
        case Kind::Text:
            key.WriteString(binding.value.name, value.toString());
            break;
        case Kind::Secret:
            platform::SecretStore::Write(key, binding.value.name, value.toString());
            break;
        case Kind::Boolean:
            key.WriteBool(binding.value.name, value.toBool());
            break;
        case Kind::Colour:
            key.WriteInteger(binding.value.name, value.toInt());
            break;
        }
    }
    // The language has no binding, so it is written separately, after every option.
    key.WriteString(QStringLiteral("Lang_ID"), language);
    batch.Commit();
}

void CopyEdited(const MainSettings& from, MainSettings& into)
{
    // Every bound option, the proxy password and all bound colours included, is copied through
    // QVariant. Lang_ID and the two unbound round colours are not copied.
    for (const Binding& binding : Bindings())
        binding.store(into, binding.load(from));
}

QStringList LanguageNames(const QString& folder)
{
    QStringList names;
    // With QDir::Unsorted the order is whatever the file system returns, so a caller that needs an
    // order must sort. chopped(4) removes the ".lng" ending.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Unsorted);
    for (const QString& file : files)
        names << file.chopped(4);
    return names;
}

QString KeptLanguage(const QString& chosen, const QString& previous)
{
    // An empty choice means no language was picked, so the previous one is kept.
    return chosen.isEmpty() ? previous : chosen;
}

std::array<QString, 3> BiorhythmPeriods(bool precise)
{
    // The precise periods are texts written with a comma, whatever decimal separator the program
    // uses.
    if (precise)
        return {QStringLiteral("23,688437"), QStringLiteral("28,426125"),
                QStringLiteral("33,163812")};
    return {QStringLiteral("23"), QStringLiteral("28"), QStringLiteral("33")};
}

void SaveCategoryNames(db::Connection& user, const std::array<QString, 10>& names)
{
    // All ten names are written in one transaction. The ids run from 1 to 10, so names[0] goes to
    // id_cat 1. If an Execute throws, Commit is not reached.
    db::Transaction transaction(user);
    for (int j = 0; j < 10; ++j)
        user.Execute(QStringLiteral("update categories set name_cat=:1 where id_cat=:2"),
                     {names[j], j + 1});
    transaction.Commit();
}

} // namespace core::Options
