#include "shell/StartupReader.h"

#include "core/ConnectionStrings.h"
#include "platform/ProgramDir.h"
#include "platform/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "services/MainWindowState.h"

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

} // namespace

void StartupReader::ReadDatabaseHeader(db::DataSet& dataSet)
{
    dataSet.Close();
    dataSet.SetCommandText("select * from version");
    dataSet.Open();
    m_state.DbVersion = dataSet.FieldByName("ver").AsString();
    m_state.DbDate = dataSet.FieldByName("dat").AsString();

    dataSet.Close();
    dataSet.SetCommandText("select * from rounds order by id_r");
    dataSet.Open();
    dataSet.First();
    // Fewer than 19 rows repeat the last name: Next stays on the last record.
    for (QString& name : m_state.RoundNames) {
        name = dataSet.FieldByName("name_r").AsString();
        dataSet.Next();
    }
}

void StartupReader::ReadCategoryNames(db::Connection& connection, db::DataSet& dataSet)
{
    connection.SetConnectionString(core::UserConnectionString());
    dataSet.SetConnection(&connection);
    dataSet.Close();
    dataSet.SetCommandText("select * from categories order by id_cat");
    dataSet.Open();
    dataSet.First();
    for (QString& name : m_state.CategoryNames) {
        name = dataSet.FieldByName("name_cat").AsString();
        dataSet.Next();
    }
}

void StartupReader::ReadSettings(const platform::Settings& key)
{
    core::ReadSettings(key, m_state);
    m_state.HomePageUrl = SiteAddress(key);
}

} // namespace shell
