#include "shell/StartupReader.h"

#include "core/ConnectionStrings.h"
#include "core/DataFile.h"
#include "platform/ProgramDir.h"
#include "platform/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "services/MainWindowState.h"

#include <array>
#include <cstddef>

namespace shell {

namespace {

// The product's web site, an installation setting. A settings file written before the value
// existed lacks it; the installation's own file has it.
QString SiteAddress(const platform::Settings& key)
{
    const QString site = key.ReadString("HomePageUrl");
    if (!site.isEmpty())
        return site;
    platform::Settings installation(platform::ProgramFile("torvale-defaults.reg"));
    installation.Open(platform::Settings::Access::ReadOnlyNoCreate);
    return installation.ReadString("HomePageUrl");
}

// One name from each row into `names`; fewer rows repeat the last name, as Next stays on the
// last record.
template <std::size_t N>
void ReadNames(db::DataSet& dataSet, const char* sql, const char* column,
               std::array<QString, N>& names)
{
    dataSet.Close();
    dataSet.SetCommandText(QLatin1String(sql));
    dataSet.Open();
    dataSet.First();
    for (QString& name : names) {
        name = dataSet.FieldByName(QLatin1String(column)).AsString();
        dataSet.Next();
    }
}

} // namespace

void StartupReader::ReadDatabaseHeader(db::Connection& connection, db::DataSet& dataSet)
{
    core::NamingDataFile(connection, core::kMainDatabaseFile, [&] { ReadHeader(dataSet); });
}

void StartupReader::ReadHeader(db::DataSet& dataSet)
{
    dataSet.Close();
    dataSet.SetCommandText("select * from version");
    dataSet.Open();
    m_state.DbVersion = dataSet.FieldByName("ver").AsString();
    m_state.DbDate = dataSet.FieldByName("dat").AsString();

    ReadNames(dataSet, "select * from rounds order by id_r", "name_r", m_state.RoundNames);
}

void StartupReader::ReadCategoryNames(db::Connection& connection, db::DataSet& dataSet)
{
    connection.SetConnectionString(core::UserConnectionString());
    dataSet.SetConnection(&connection);
    core::NamingDataFile(connection, core::kUserDatabaseFile, [&] {
        ReadNames(dataSet, "select * from categories order by id_cat", "name_cat",
                  m_state.CategoryNames);
    });
}

void StartupReader::ReadSettings(const platform::Settings& key)
{
    core::ReadSettings(key, m_state);
    m_state.HomePageUrl = SiteAddress(key);
}

} // namespace shell
