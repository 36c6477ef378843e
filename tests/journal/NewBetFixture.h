#pragma once

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "journal/Bets.h"
#include "journal/BookmakersPage.h"
#include "journal/NewBetPage.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/ProgramFolder.h"
#include "widgets/Dialogs.h"
#include "widgets/ShownComboBox.h"

#include <QComboBox>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace newbettest {

inline void Choose(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
}

// A complete match on the new-bet page; the type and the boxes are the test's.
inline void ChooseMatch(journal::NewBetPage& page, const QString& first, const QString& second)
{
    Choose(page.ComboBox1, first);
    Choose(page.ComboBox2, second);
    Choose(page.ComboBox5, "New Masters");
    Choose(page.ComboBox6, "Final");
}

// A program folder with a small main database (player 160 among the players, tournaments
// out of date order) and a bets file with the nine types and two bookmakers; the journal
// opens on it as the Bets command opens it.
class JournalPages : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        folder.Exec("viveded.mdb", R"(
            create table players (id_p integer primary key, name_p text collate nocase);
            insert into players values (1, 'Cara Doyle'), (2, 'Ann Baxter'), (160, 'Reserve'),
                (3, 'Bea Moss');
            create table tours (id_t integer primary key, name_t text collate nocase, bdate_t datetime);
            insert into tours values (1, 'Old Open', '2024-03-01'), (2, 'New Masters', '2026-01-10'),
                (3, 'Mid Classic', '2025-05-05');
            create table rounds (id_r integer primary key, name_r text collate nocase);
            insert into rounds values (19, 'Final'), (7, 'Last 16'), (17, 'Semi-final');
        )");
        folder.CreateDatabases({demo::DbKind::Bets});
        folder.Exec("mybets.mdb", R"(
            insert into types values (1, 'Winner'), (2, 'Draw'), (3, 'Handicap -'),
                (4, 'Handicap +'), (5, 'Over'), (6, 'Under'), (7, 'Event winner'),
                (8, 'First frame'), (9, 'Highest break');
            insert into bookies values (1, 'CueOdds', 'http://c.example/'),
                (2, 'Pocket Line', 'https://p.example/');
        )");
        services.mainConnectionString = core::PlainConnectionString("viveded.mdb");
    }

    void TearDown() override { dialogs::ResetForTesting(); }

    std::unique_ptr<TBetsForm> Open()
    {
        auto form = std::make_unique<TBetsForm>(services, "0", "0", "0", "0");
        form->FormShow();
        return form;
    }

    // The rows of a query on the bets file, each as its texts joined by "|".
    QStringList Rows(const QString& sql)
    {
        db::Connection connection(core::PlainConnectionString("mybets.mdb"));
        db::DataSet set(&connection);
        set.SetCommandText(sql);
        set.Open();
        QStringList rows;
        for (; !set.Eof(); set.Next()) {
            QStringList cells;
            for (int i = 0; i < set.FieldCount(); ++i)
                cells << set.Fields(i).AsString();
            rows << cells.join('|');
        }
        return rows;
    }

    const testsupport::DecimalSeparatorScope comma{QChar(',')};
    testsupport::ProgramFolder folder;
    testsupport::FakeServices services;
};

} // namespace newbettest
