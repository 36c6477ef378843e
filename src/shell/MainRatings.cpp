// Copy of the newest season's ratings into the players.
#include "shell/Main.h"

#include "platform/db/Command.h"
#include "platform/db/Connection.h"

void TMainForm::ApplyNewRatings()
{
    ADODataSet1.Close();
    ADODataSet1.SetCommandText("select last_r, new_r from version");
    ADODataSet1.Open();
    // The copy happens only when new_r differs from last_r. Because last_r is updated in the same
    // transaction, a completed run makes the next call return here.
    const QString newMark = ADODataSet1.FieldByName("new_r").AsString();
    if (newMark == ADODataSet1.FieldByName("last_r").AsString())
        return;

    ADODataSet1.Close();
    ADODataSet1.SetCommandText("select max(date_r) as newest from ratings");
    ADODataSet1.Open();
    // Over an empty table, max gives NULL, which reads as an empty string and stops the copy
    // before any player is touched.
    const QString newest = ADODataSet1.Fields(0).AsString();
    if (newest.isEmpty())
        throw db::Error("The ratings table holds no season.");

    ADODataSet1.Close();
    ADODataSet1.SetCommandText("select * from ratings where date_r=:1");
    ADODataSet1.ClearParameters();
    // The season is bound as an integer, the form in which max returned it.
    ADODataSet1.SetParameter(1, newest.toInt());
    ADODataSet1.Open();

    // One transaction: a bad row leaves every player as he was instead of unranked.
    db::Transaction transaction(ADOConnection1);
    // Every player is cleared first, so one missing from the newest season stays without rank,
    // progress and points.
    ADOConnection1.Execute("update players set rank_p=NULL, progress_p=NULL, point_p=NULL");
    ADODataSet1.First();
    const int count = ADODataSet1.RecordCount();
    for (int i = 0; i < count; ++i) {
        const db::Field rank = ADODataSet1.FieldByName("rank_r");
        // A rating without a position throws inside the open transaction, and its message names
        // the player's id.
        if (rank.AsString().isEmpty())
            throw db::Error(QStringLiteral("A rating of player %1 has no position.")
                                .arg(ADODataSet1.FieldByName("id_p_r").AsString())
                                .toStdString());
        const QString progress = ADODataSet1.FieldByName("pm_r").AsString();
        ADOConnection1.Execute(
            "update players set rank_p=:1, progress_p=:2, point_p=:3 where id_p=:4",
            {rank.AsInteger(),
             progress.isEmpty() ? -1000 : ADODataSet1.FieldByName("pm_r").AsInteger(),
             ADODataSet1.FieldByName("total_r").AsInteger(),
             ADODataSet1.FieldByName("id_p_r").AsInteger()});
        ADODataSet1.Next();
    }
    // The mark is written inside the transaction, so the ratings and the mark are committed
    // together; any throw before Commit leaves the mark as it was, and the next call tries again.
    ADOConnection1.Execute("update version set last_r=:1", {newMark});
    transaction.Commit();
}
