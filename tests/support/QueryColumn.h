/*
 * Reads one column of every row a statement returns as a string list, picked by position or by
 * name. Each call opens its own data set on the given connection through db::OpenQuery and returns
 * that field's texts.
 */
#pragma once

#include "core/SqlQuery.h"
#include "platform/db/DataSetSteps.h"

#include <QStringList>

namespace testsupport {

// One column of every row a statement returns, as text.
inline QStringList QueryColumn(db::Connection& connection, const core::SqlQuery& query, int column)
{
    db::DataSet rows(&connection);
    db::OpenQuery(rows, query);
    return rows.Texts(rows.Fields(column));
}

inline QStringList QueryColumn(db::Connection& connection, const core::SqlQuery& query,
                               const QString& column)
{
    db::DataSet rows(&connection);
    db::OpenQuery(rows, query);
    return rows.Texts(rows.FieldByName(column));
}

} // namespace testsupport
