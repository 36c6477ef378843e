/*
 * Drives TAddToDBForm, which applies update files from the local updates folder to the fixture's
 * database, by showing it and calling its timer handler once by hand. UpdateTest supplies the
 * temporary folder, a database at version 120, UpdateFile(n) for an update file of version n, and
 * Count and Query to inspect rows. The tests cover which files are picked and what the panels and
 * labels say. They also check that any failure undoes the whole run, that both text encodings are
 * read, and that the keys resize and close the form.
 */
#include "UpdateFixture.h"

#include "shell/Add.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <memory>

namespace {

class AddToDB : public updatetest::UpdateTest
{
  protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        QDir(folder->Path()).mkpath("updates");
        // The form takes its folder from LocalUpdate, so the folder exists and is set before any
        // form is built.
        main.state.LocalUpdate = folder->Path("updates");
    }

    void Write(const QString& name, const QByteArray& content)
    {
        QFile file(folder->Path("updates/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<TAddToDBForm> Run()
    {
        auto form = std::make_unique<TAddToDBForm>(main);
        form->show();
        // Runs the whole update pass synchronously instead of waiting for the timer to fire.
        form->Timer1Timer();
        return form;
    }

    // Language texts by number, so expectations follow the fake's table rather than fixed wording.
    QString T(int n) const { return main.Text(n); }
};

TEST_F(AddToDB, AppliesTheMissingFilesTogetherAndReadsTheVersionBack)
{
    // Names of the form up, four digits, .tvl are taken in any letter case, and only versions
    // above the database's 120.
    Write("up0120.tvl", UpdateFile(120)); // already in the database
    Write("up0121.tvl", UpdateFile(121));
    Write("UP0122.TVL", UpdateFile(122));
    Write("Up0123.tvl", UpdateFile(123));
    Write("readme.txt", "not an update");
    Write("notes.tvl", "drop table matches"); // no update file's name
    const auto form = Run();

    EXPECT_EQ(form->Panel1->text(), main.state.LocalUpdate);
    // Panel3 shows the highest file version in four digits; Panel2 and DbVersion show the version
    // read back after the run.
    EXPECT_EQ(form->Panel3->text(), "0123");
    EXPECT_EQ(form->Panel4->text(), T(221));
    EXPECT_EQ(form->Label2->text(), T(220));
    EXPECT_EQ(form->Label2->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(form->Panel2->text(), "123");
    EXPECT_EQ(main.state.DbVersion, "123");
    EXPECT_EQ(main.state.DbDate, "23.12.2026");
    EXPECT_EQ(Count("matches"), 3);
    // Three matches arrive and the lowest id is 121, so file 120 was skipped.
    EXPECT_EQ(Query("select min(id1_g) from matches"), "121");
    EXPECT_TRUE(form->Memo1->toPlainText().startsWith("im (123"));
    EXPECT_EQ(main.calls, QStringList{"SwitchSexExecute()"}) << "no ratings copy";
    // The timer must be stopped once the single pass is over.
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(AddToDB, NothingToApply)
{
    struct Case
    {
        const char* name;
        QStringList files;
        QString panel3;
        int status;
    };
    // Panel3 shows - when no file qualifies, and otherwise the highest version found, even one
    // already applied. Three-digit names and a .bak suffix do not qualify. Status 216 covers no
    // files, 217 an up-to-date database.
    const Case cases[] = {
        {"empty folder", {}, "-", 216},
        {"only stray files", {"notes.tvl", "up123.tvl", "up0121.tvl.bak"}, "-", 216},
        {"up to date", {"up0119.tvl", "UP0120.TVL"}, "0120", 217},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied and remade so that files from earlier cases do not leak in.
        QDir(folder->Path("updates")).removeRecursively();
        QDir(folder->Path()).mkpath("updates");
        for (const QString& name : c.files)
            Write(name, UpdateFile(121));
        const auto form = Run();
        EXPECT_EQ(form->Panel2->text(), "0120");
        EXPECT_EQ(form->Panel3->text(), c.panel3);
        EXPECT_EQ(form->Panel4->text(), T(c.status));
        EXPECT_EQ(form->Label2->text(), T(213));
        EXPECT_EQ(Count("matches"), 0);
    }
}

TEST_F(AddToDB, AnyFailureUndoesTheWholeRunAndSaysWhy)
{
    // Its length is 12 + 100000 + 14 = 100026 characters, the count the reason must give instead
    // of quoting the line.
    const QByteArray longLine = "up (name_q='" + QByteArray(100'000, 'x') + "' where id_p=1";
    struct Case
    {
        const char* name;
        QByteArray second; // up0122.tvl; empty: missing
        int line;
        QString reason;
        qint64 size = 0; // the file made this large, with nothing written
    };
    // line is the zero-based index of the failing line, or -1 when the whole file fails.
    const Case cases[] = {
        {"a gap", QByteArray(), -1, "cannot be read"},
        {"a failing third line",
         "im (122,1,1,1,'1-0',#12/22/2026#,3NU)\r\nup (rank_p=2 where id_p=1\r\n"
         "im (too few)\r\n",
         2, "im (too few)"},
        {"a refused line", "delete from db_password\n", 0, "delete from db_password"},
        {"an empty file", "", -1, "no lines"},
        // Its second line lost its where clause, and the version line never came.
        {"cut off", "up (rank_p=rank_p where id_p=1\r\nup (rank_p=3", -1, "incomplete"},
        {"a value too long", "up (lives_p=zeroblob(900000000) where id_p=1\n", 0, "too big"},
        {"a very long line", longLine + "\n", 0, "(100026 characters)"},
        {"a file too large", "", -1, "larger than 64 MB", 64 * 1024 * 1024 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder->Path("updates")).removeRecursively();
        QDir(folder->Path()).mkpath("updates");
        Write("up0121.tvl", UpdateFile(121));
        // A null array writes no second file, leaving a gap between 121 and 123.
        if (!c.second.isNull())
            Write("up0122.tvl", c.second);
        if (c.size > 0)
            QFile(folder->Path("updates/up0122.tvl")).resize(c.size);
        Write("up0123.tvl", UpdateFile(123));
        const auto form = Run();
        // The status names the failing line; a whole file's failure is said below it.
        const QString status = T(219) + " up0122.tvl";
        // The failing line's index is added in parentheses only when one line is to blame.
        EXPECT_EQ(
            form->Panel4->text().toStdString(),
            (c.line >= 0 ? QString("%1 (%2)").arg(status).arg(c.line) : status).toStdString());
        const QString why = form->Label5->text();
        EXPECT_TRUE(form->Label5->isVisible());
        // Label5 must carry text 253 and the reason, and stay under 600 characters even for the
        // very long line.
        EXPECT_TRUE(why.contains(T(253) + " ")) << why.toStdString();
        EXPECT_TRUE(why.contains(c.reason)) << why.toStdString();
        EXPECT_LT(why.size(), 600);
        // File 121's rows are gone too, the version stays 120 and the db_password row is kept, so
        // a run applies all of its files or none.
        EXPECT_EQ(Count("matches"), 0);
        EXPECT_EQ(Query("select rank_p from players where id_p=1"), "");
        EXPECT_EQ(Query("select ver from version"), "120");
        EXPECT_EQ(Count("db_password"), 1);
        EXPECT_EQ(main.state.DbVersion, "120") << "not read back";
        EXPECT_EQ(form->Panel2->text(), "0120");
        EXPECT_EQ(form->Label2->text(), T(213));
    }
}

TEST_F(AddToDB, FileTextIsUtf8OrWindows1252)
{
    // The same name comes in UTF-8 here and in Windows-1252 in the next file, which also ends
    // lines with a lone carriage return and lacks a final newline. Both must be stored as the
    // UTF-8 text, giving a count of 2.
    Write("up0121.tvl", "ip (2,'Jos\xc3\xa9',3NU,3,6NU,10NU)\nupdate version set ver=121\n");
    Write("up0122.tvl", "ip (3,'Jos\xe9',3NU,3,6NU,10NU)\rupdate version set ver=122");
    Run();
    EXPECT_EQ(Query("select count(*) from players where name_p='Jos\xc3\xa9'"), "2");
    EXPECT_EQ(main.state.DbVersion, "122");
}

TEST_F(AddToDB, KeysCloseAndOpenTheRawView)
{
    Write("up0121.tvl", UpdateFile(121));
    const auto form = Run();
    const int working = form->height();
    // The form opens at the working height less the frame, with the text box below its visible
    // part.
    EXPECT_EQ(working, TAddToDBForm::kWorkingHeight - TAddToDBForm::kFrameHeight);
    EXPECT_GT(form->Memo1->y(), working) << "the text box lies below the working window";
    // Ctrl+Alt+Shift+U must grow the form by 146 pixels, enough to take in the text box.
    QKeyEvent raw(QEvent::KeyPress, Qt::Key_U,
                  Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(form.get(), &raw);
    EXPECT_EQ(form->height(), working + 146);
    EXPECT_GE(form->height(), form->Memo1->geometry().bottom());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &escape);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
