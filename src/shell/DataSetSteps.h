#pragma once

#include "core/SqlQuery.h"
#include "platform/db/DataSet.h"

#include <algorithm>

namespace shell {

// Runs a statement with its numbered parameters on a data set (closed first).
inline void OpenQuery(db::DataSet& dataSet, const core::SqlQuery& query)
{
    dataSet.Close();
    dataSet.SetCommandText(query.text);
    for (int i = 0; i < query.params.size(); ++i)
        dataSet.SetParameter(i + 1, query.params[i]);
    dataSet.Open();
}

// Goes to the first record and then recNo - 1 records forward; moving past the last
// record stays on it.
inline void MoveToRecord(db::DataSet& dataSet, int recNo)
{
    dataSet.First();
    const int target = std::min(recNo, dataSet.RecordCount());
    if (target > 1)
        dataSet.SetRecNo(target);
}

} // namespace shell
