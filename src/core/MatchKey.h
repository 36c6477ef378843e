#pragma once

#include <QString>

namespace db {
class DataSet;
}

namespace core {

// "id1-id2-idt-idr" of the match the data set stands on: the name of its files on
// the web server.
QString MatchFileKey(const db::DataSet& matches);

} // namespace core
