/*
 * Builds the connection strings of the main, user and plain files from one fixed template, into
 * which only the file name and the password are put.
 */
#include "core/ConnectionStrings.h"

#include "platform/db/Connection.h"

namespace core {

namespace {
QString Build(const QString& file, const QString& password)
{
    // The password goes into Jet OLEDB:Database Password while Password= stays empty; both values
    // pass through db::QuoteConnectionValue before they are put in.
    return QStringLiteral(
               "Provider=Microsoft.Jet.OLEDB.4.0;Password=;User ID=Admin;Data Source=%1;"
               "Mode=Share Deny None;Extended Properties=;Jet OLEDB:System database=;"
               "Jet OLEDB:Registry Path=;Jet OLEDB:Database Password=%2;Jet OLEDB:Engine Type=5;"
               "Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
               "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=;"
               "Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;"
               "Jet OLEDB:Don't Copy Locale on Compact=False;"
               "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False")
        .arg(db::QuoteConnectionValue(file), db::QuoteConnectionValue(password));
}
} // namespace

QString MainConnectionString(const QString& password)
{
    // Taking the name from MainDatabaseFile keeps the connection and the file name its callers get
    // the same.
    return Build(MainDatabaseFile(), password);
}

QString MainDatabaseFile()
{
    return QStringLiteral("viveded.mdb");
}

QString UserConnectionString()
{
    // The user file gets an empty password, exactly as a plain file does.
    return Build(QStringLiteral("MyData.mdb"), QString());
}

QString PlainConnectionString(const QString& file)
{
    return Build(file, QString());
}

} // namespace core
