#pragma once

#include "platform/db/DataSet.h"

#include <algorithm>

namespace db {

// Runs a statement with its numbered parameters on a data set (closed first). A query is
// anything with `text` and `params`, params[i] binding ":<i+1>" (core's SqlQuery): the data
// layer knows nothing of the layers above it.
template <typename Query> void OpenQuery(DataSet& dataSet, const Query& query)
{
    dataSet.Close();
    dataSet.SetCommandText(query.text);
    for (int i = 0; i < query.params.size(); ++i)
        dataSet.SetParameter(i + 1, query.params[i]);
    dataSet.Open();
}

// Goes to the first record and then recNo - 1 records forward; moving past the last
// record stays on it.
inline void MoveToRecord(DataSet& dataSet, int recNo)
{
    dataSet.First();
    const int target = std::min(recNo, dataSet.RecordCount());
    if (target > 1)
        dataSet.SetRecNo(target);
}

} // namespace db
