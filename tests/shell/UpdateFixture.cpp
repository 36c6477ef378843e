/*
 * Builds the program folder each update test starts from: a password-protected main database at
 * version 120 holding one player, with the fake services pointed at it. It also gives helpers that
 * read the database back, write update files and name the step picture a label shows.
 */
#include "UpdateFixture.h"

#include "demodata/Schema.h"
#include "platform/Resources.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/Dialogs.h"

#include <QImage>
#include <QLabel>

namespace updatetest {

void UpdateTest::SetUp()
{
    // Reset first, so queued answers and shown boxes from an earlier test cannot leak into this
    // one.
    dialogs::ResetForTesting();
    folder = std::make_unique<testsupport::ProgramFolder>();
    folder->CreateDatabases({demo::DbKind::Main});
    folder->SetPassword("viveded.mdb", "pw");
    folder->Exec("viveded.mdb", "insert into version values (120, '2026-12-01', '7', '7');"
                                "insert into players (id_p, name_p) values (1, 'Ann');");
    main.mainConnectionString = "Data Source=viveded.mdb;Jet OLEDB:Database Password=pw";
    main.state.DbVersion = "120";
    main.state.DbDate = "01.12.2026";
    main.state.ProgramVersion = "2.8";
    main.state.HomePageUrl = "https://torvale.example.org";
}

void UpdateTest::TearDown()
{
    dialogs::ResetForTesting();
}

QString UpdateTest::Query(const QString& sql)
{
    // Each call opens its own connection and returns the first field of the first row as text.
    db::Connection connection(main.mainConnectionString);
    db::DataSet data(&connection);
    data.SetCommandText(sql);
    data.Open();
    return data.Fields(0).AsString();
}

int UpdateTest::Count(const QString& table)
{
    return Query("select count(*) from " + table).toInt();
}

QByteArray UpdateTest::UpdateFile(int number, const QByteArray& extraLines)
{
    const QByteArray n = QByteArray::number(number);
    // For number 121 this gives a first line starting "im (121" and a last line setting ver=121
    // and dat=#12/21/2026#, which the dialog later shows as date 21.12.2026.
    return "im (" + n + ",1,1,1,'5-0',#12/20/2026#,3NU)\r\n" + extraLines +
           "update version set ver=" + n + ", dat=#12/" + QByteArray::number(number - 100) +
           "/2026#\r\n";
}

QString UpdateTest::Picture(const QLabel* image)
{
    const QImage shown = image->pixmap().toImage();
    if (shown.isNull())
        return QString();
    // The resource is converted to the label's pixel format before comparing, so a format
    // difference alone cannot make a match fail. A null pixmap gives "", and an image matching
    // none of the three gives "other".
    for (const char* name : {"upd_cur", "upd_end", "upd_err"}) {
        if (platform::Resources::Image(name).convertToFormat(shown.format()) == shown)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("other");
}

} // namespace updatetest
