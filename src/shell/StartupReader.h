#pragma once

#include <QString>

namespace db {
class Connection;
class DataSet;
} // namespace db
namespace platform {
class Settings;
} // namespace platform

namespace services {
struct MainWindowState;
} // namespace services

namespace shell {

// What the start-up reads from the databases and the settings into the main window's state.
// Each step throws on failure; whatever was read before it stays. A database file that is the
// reason is named, with what is wrong with it.
class StartupReader
{
  public:
    explicit StartupReader(services::MainWindowState& state) : m_state(state) {}

    // The data's version and date, and the names of the 19 rounds (fewer rows repeat the
    // last name), over the main database's connection.
    void ReadDatabaseHeader(db::Connection& connection, db::DataSet& dataSet);
    // The ten category names of the user's database, over the given connection.
    void ReadCategoryNames(db::Connection& connection, db::DataSet& dataSet);
    // The settings copies and the product's web site.
    void ReadSettings(const platform::Settings& key);

  private:
    void ReadHeader(db::DataSet& dataSet);

    services::MainWindowState& m_state;
};

} // namespace shell
