#pragma once

#include <QString>
#include <QVariantList>

namespace core {

// A statement in the Jet dialect with its numbered parameters: params[i] binds ":<i+1>",
// and the numbers appear in the text in the order of the list.
struct SqlQuery
{
    QString text;
    QVariantList params;

    bool operator==(const SqlQuery&) const = default;
};

} // namespace core
