/*
 * Drives the update dialog against a local HTTP server: the server answers the version query,
 * serves numbered update files and logs each request. The fixture opens a dialog on the fake
 * services and calls its timer step by hand until the timer stops. Tests then read the status
 * panels, step pictures, buttons, message boxes recorded by the dialog hooks, the logged requests
 * and the database. Server hooks run inside a step, so they stand in for the user: closing,
 * pressing Esc or quitting while a file downloads.
 */
#include "UpdateFixture.h"

#include "core/UpdateScript.h"
#include "shell/Update.h"
#include "support/DesktopStandIn.h"
#include "support/LocalHttpServer.h"
#include "support/Quitting.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/StatusBar.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

using updatetest::UpdateTest;

// Adds a local HTTP server to the database fixture; the server and its request log live for one
// test, so cases in a loop see the requests of earlier cases.
class UpdateDialog : public UpdateTest
{
  protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        // Points the version query at the local server, so every run's request is answered and
        // logged there.
        main.state.UpdateURL25 = server.Url("/update.php").toString();
    }

    // Replaces whatever /update.php returned before; a test can change the reply between a failing
    // run and its Retry.
    void Answer(const QByteArray& body) { server.Serve("/update.php", {200, body, {}, false}); }

    // The reply has these lines: the word, the newest file number, the base address of the files,
    // the program version, two empty lines, the date and a note. Date and note later show in the
    // second status bar as "Last: 14.12.2026" and "3 files".
    QByteArray White(int newest, const QByteArray& programVersion = "2.8") const
    {
        return "white\r\n" + QByteArray::number(newest) + "\r\n" +
               server.Url("/files/").toEncoded() + "\r\n" + programVersion +
               "\r\n\r\n\r\n14.12.2026\r\n3 files\r\n";
    }

    // The path comes from core::UpdateFileName, so 122 is served as /files/up0122.tvl, the name
    // the error messages and request log show.
    void ServeFile(int number, const QByteArray& content)
    {
        server.Serve("/files/" + core::UpdateFileName(number), {200, content, {}, false});
    }

    // Both ends are included; from greater than to serves nothing.
    void ServeFiles(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            ServeFile(n, UpdateFile(n));
    }

    // Showing the form gives the visibility checks meaning. Each call makes a new form, and an
    // earlier one stays alive while its pointer does.
    std::unique_ptr<TUpdateForm> Open()
    {
        auto form = std::make_unique<TUpdateForm>(main);
        form->show();
        return form;
    }

    // Runs the steps the timer would run, one per tick, until a step ends the run.
    static void Run(TUpdateForm& form)
    {
        // Each call runs one step directly instead of waiting for the timer. The cap of 20 stops a
        // run whose timer never stops from hanging the test.
        for (int ticks = 0; form.Timer1->isActive() && ticks < 20; ++ticks)
            form.Timer1Timer();
    }

    // Targets keep their arrival order. A request through the proxy carries the full address as
    // its target, so it does not match a prefix beginning with a slash.
    QStringList Requests(const QString& prefix) const
    {
        QStringList targets;
        for (const LocalHttpServer::Request& request : server.Requests())
            if (request.target.startsWith(prefix.toLatin1()))
                targets << QString::fromLatin1(request.target);
        return targets;
    }

    // Which buttons show: "Retry+Cancel", "Close" or "".
    static QString Buttons(const TUpdateForm& form)
    {
        // With both buttons showing, Button2's text comes first, then Button1's. With only Button1
        // showing, the result is "", the same as with neither.
        if (form.Button1->isVisible() && form.Button2->isVisible())
            return form.Button2->text() + "+" + form.Button1->text();
        return form.Button2->isVisible() ? form.Button2->text() : QString();
    }

    // One entry per step image, in step order; these tests expect five.
    QStringList Pictures(const TUpdateForm& form) const
    {
        QStringList pictures;
        for (const QLabel* image : form.Images)
            pictures << Picture(image);
        return pictures;
    }

    // Texts of the language file through the fake services, so expectations follow the file and
    // not fixed English.
    QString T(int n) const { return main.Text(n); }

    LocalHttpServer server;
};

// Three replies that leave nothing to fetch: "noupdate", and "white" replies whose newest number
// is equal to the database version or behind it.
TEST_F(UpdateDialog, NothingNewEndsWithOnlyClose)
{
    struct Case
    {
        const char* name;
        QByteArray answer;
        QString panel0;
        QString panel1;
        QStringList pictures;
        bool step3Bold;
    };
    // The second panel shows newest minus current: 120 - 120 gives 0, and 118 - 120 gives -2. Only
    // the "white" replies make the third step's label bold.
    const Case cases[] = {
        {"noupdate",
         "noupdate\r\n120",
         T(217),
         T(230) + " 0",
         {"upd_end", "upd_end", "upd_end", "", ""},
         false},
        {"white with nothing pending",
         White(120),
         T(217),
         T(230) + " 0",
         {"upd_end", "upd_end", "upd_end", "", ""},
         true},
        {"white behind the database",
         White(118),
         T(217),
         T(230) + " -2",
         {"upd_end", "upd_end", "upd_end", "", ""},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same fixture serves every case; each case replaces the reply and opens a fresh form.
        Answer(c.answer);
        const auto form = Open();
        Run(*form);
        EXPECT_EQ(form->StatusBar1->PanelText(0), c.panel0);
        EXPECT_EQ(form->StatusBar1->PanelText(1), c.panel1);
        EXPECT_EQ(Pictures(*form), c.pictures);
        EXPECT_EQ(form->Labels[2]->font().bold(), c.step3Bold);
        EXPECT_EQ(Buttons(*form), T(211));
        // Close sits at y 8 here; with Retry showing it sits at 40.
        EXPECT_EQ(form->Button2->y(), 8) << "Close takes Retry's place";
        // The request log keeps every case, so an empty list proves no case fetched a file.
        EXPECT_TRUE(Requests("/files/").isEmpty());
        EXPECT_FALSE(main.calls.contains("ApplyNewRatings()"));
    }
    // Nothing was applied by any of the three runs.
    EXPECT_EQ(Count("matches"), 0);
}

TEST_F(UpdateDialog, RequestCarriesTheVersionsAndGoesThroughTheProxy)
{
    // The query string carries p1 as the data version, p2 as its date, p4 as the program version,
    // and p5 as "www" for a normal run.
    Answer("noupdate");
    server.Serve("/alt.php", {200, "noupdate", {}, false});
    main.state.DbDate = "01.12.2026";
    Run(*Open());
    EXPECT_EQ(Requests("/update.php"),
              QStringList{"/update.php?p1=120&p2=01.12.2026&p4=2.8&p5=www"});

    // The alternative address is reached through a proxy that is the local server itself. The
    // server then sees the whole address as the target, as a proxy does, and demands credentials.
    main.state.UseAltUpdateURL = true;
    main.state.AltUpdateURL25 = "http://example.invalid/alt.php";
    main.state.UseProxy = true;
    main.state.ProxyAddr = "127.0.0.1";
    main.state.ProxyPort = QString::number(server.Port());
    main.state.ProxyUserID = "alice";
    main.state.ProxyPassword = "s3cret";
    server.RequireProxyAuth(true);
    const auto form = Open();
    Run(*form);
    const LocalHttpServer::Request& last = server.Requests().back();
    EXPECT_EQ(last.target, "http://example.invalid/alt.php?p1=120&p2=01.12.2026&p4=2.8&p5=www");
    // Basic proxy credentials are user:password in Base64, sent in the proxy-authorization header.
    EXPECT_EQ(last.headers.value("proxy-authorization"),
              "Basic " + QByteArray("alice:s3cret").toBase64());
    EXPECT_EQ(form->StatusBar1->PanelText(0), T(217));
}

// A mail-mode dialog has its own title and hides the last two step labels, which makes it 50
// pixels shorter than a normal one.
TEST_F(UpdateDialog, MailModeAsksForMailAndShowsThreeSteps)
{
    main.state.MailUpdateMode = true;
    Answer("mailed");
    const auto form = Open();
    EXPECT_EQ(form->windowTitle(), T(252));
    EXPECT_FALSE(form->Labels[3]->isVisible());
    EXPECT_FALSE(form->Labels[4]->isVisible());
    main.state.MailUpdateMode = false;
    const auto normal = Open();
    EXPECT_EQ(normal->windowTitle(), T(210));
    EXPECT_EQ(normal->height() - form->height(), 50);

    // Mail mode is set again before the run, so the run sees the mode the form was opened with.
    main.state.MailUpdateMode = true;
    Run(*form);
    // value(0) gives an empty string when nothing was requested, so a missing request fails the
    // check instead of crashing.
    EXPECT_TRUE(Requests("/update.php").value(0).endsWith("&p5=mail"));
    EXPECT_EQ(form->StatusBar1->PanelText(0), T(231));
    EXPECT_EQ(Pictures(*form), (QStringList{"upd_end", "upd_end", "upd_end", "", ""}));
    EXPECT_EQ(Buttons(*form), T(211));
}

// The second case starts where the first left the database. The first goes from 120 to 121, the
// second from 121 to 124. That makes four matches in all and requests for 121 to 124 in order.
TEST_F(UpdateDialog, AppliesEachPendingFileThenCopiesTheRatings)
{
    struct Case
    {
        int pending;
        bool progressBar;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.pending);
        const int from = main.state.DbVersion.toInt();
        const int to = from + c.pending;
        ServeFiles(from + 1, to);
        Answer(White(to));
        main.calls.clear();
        const auto form = Open();
        // Three steps bring the run to the point where the pending count and the reply's date and
        // note show, before any file is fetched.
        form->Timer1Timer();
        form->Timer1Timer();
        form->Timer1Timer();
        EXPECT_EQ(form->StatusBar1->PanelText(1), T(230) + " " + QString::number(c.pending));
        EXPECT_EQ(form->StatusBar2->PanelText(0), "Last: 14.12.2026");
        EXPECT_EQ(form->StatusBar2->PanelText(1), "3 files");
        EXPECT_FALSE(form->Label6->isVisible()) << "same program version";
        // The fourth step fetches and applies every pending file. The progress bar shows only for
        // more than one, ending at maximum and value 3 for three files.
        form->Timer1Timer();
        EXPECT_EQ(form->ProgressBar1->isVisible(), c.progressBar);
        if (c.progressBar) {
            EXPECT_EQ(form->ProgressBar1->maximum(), c.pending);
            EXPECT_EQ(form->ProgressBar1->value(), c.pending);
        }
        // With three pending files the panel reads T(233), 3, T(199), 3 and a full stop; the count
        // fills both %2 places.
        EXPECT_EQ(form->StatusBar1->PanelText(1),
                  QString("%1 %2 %3 %2.").arg(T(233)).arg(c.pending).arg(T(199)));
        // The text box holds the last file applied; its first line starts with that file's number.
        EXPECT_TRUE(form->Memo1->toPlainText().startsWith("im (" + QString::number(to)));
        // The remaining steps end the run. Order matters: SwitchSexExecute is called before
        // ApplyNewRatings.
        Run(*form);

        EXPECT_EQ(main.calls, (QStringList{"SwitchSexExecute()", "ApplyNewRatings()"}));
        EXPECT_EQ(main.state.DbVersion, QString::number(to));
        // The date comes from the last file's version line: for 124 the day is 124 - 100 = 24,
        // giving 24.12.2026.
        EXPECT_EQ(main.state.DbDate, QString("%1.12.2026").arg(to - 100));
        EXPECT_EQ(form->StatusBar1->PanelText(0), T(221));
        EXPECT_EQ(form->StatusBar1->PanelText(1), T(241) + " " + QString::number(to));
        EXPECT_EQ(Pictures(*form),
                  (QStringList{"upd_end", "upd_end", "upd_end", "upd_end", "upd_end"}));
        EXPECT_FALSE(form->ProgressBar1->isVisible());
        EXPECT_EQ(Buttons(*form), T(211));
        EXPECT_EQ(Query("select max(id1_g) from matches"), QString::number(to));
    }
    EXPECT_EQ(Count("matches"), 4);
    QStringList files;
    for (int n = 121; n <= 124; ++n)
        files << "/files/" + core::UpdateFileName(n);
    EXPECT_EQ(Requests("/files/"), files);
}

// An unknown first word and an empty reply both fail the fourth step quietly: no message box and
// no download, only Retry and the other button.
TEST_F(UpdateDialog, AnUnlistedWordOffersRetryWhichThenSucceeds)
{
    ServeFiles(121, 121);
    for (const QByteArray& word : {QByteArray("surprise\r\n121"), QByteArray("")}) {
        SCOPED_TRACE(word.constData());
        // The count is taken per word, because the first word's successful Retry already fetched
        // file 121 once.
        const qsizetype fetched = Requests("/files/").size();
        Answer(word);
        const auto form = Open();
        Run(*form);
        EXPECT_EQ(Pictures(*form), (QStringList{"upd_end", "upd_end", "upd_end", "upd_err", ""}));
        EXPECT_EQ(Buttons(*form), T(245) + "+" + T(244));
        EXPECT_EQ(dialogs::ShownCount(), 0) << "no error box";
        EXPECT_EQ(Requests("/files/").size(), fetched);

        Answer(White(121));
        // Retry clears every step picture and hides both buttons before the new run begins.
        form->Button1->click();
        EXPECT_EQ(Pictures(*form), (QStringList{"", "", "", "", ""}));
        EXPECT_EQ(Buttons(*form), "");
        Run(*form);
        EXPECT_EQ(form->StatusBar1->PanelText(0), T(221));
        EXPECT_EQ(main.state.DbVersion, "121");
        // Back to where it started for the second word.
        folder->Exec("viveded.mdb", "delete from matches; update version set ver=120");
        // The fake services keep their own copy of the version, so it is reset along with the
        // database.
        main.state.DbVersion = "120";
    }
}

// Refusal words close the dialog with a box: "depricated" shows text 226 as an error, "later"
// shows text 227 as a warning. Both use caption T(1), and the run stops at step 2 before any file
// is fetched.
TEST_F(UpdateDialog, RefusalsCloseTheDialogWithTheirMessage)
{
    struct Case
    {
        QByteArray word;
        int text;
        dialogs::Kind kind;
    };
    for (const Case& c : {Case{"depricated", 226, dialogs::Kind::Error},
                          Case{"later", 227, dialogs::Kind::Warning}}) {
        SCOPED_TRACE(c.word.constData());
        Answer(c.word + "\r\n125\r\n" + server.Url("/files/").toEncoded());
        const auto form = Open();
        // Queues the answer for the box the run will show, so it does not wait for a click.
        dialogs::AnswerNext(dialogs::Answer::Ok);
        Run(*form);
        EXPECT_EQ(dialogs::LastShown().kind, c.kind);
        EXPECT_EQ(dialogs::LastShown().text, T(c.text));
        EXPECT_EQ(dialogs::LastShown().caption, T(1));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->Step(), 2);
        EXPECT_TRUE(Requests("/files/").isEmpty());
    }
}

// File 121 commits, file 122 is refused whole, and file 123 is never requested. The box names the
// file, a line number, the refused statement, then T(253) and a reason.
TEST_F(UpdateDialog, AFailingFileIsRolledBackAndNamedWhileEarlierFilesStay)
{
    // The fourth line of the second file is refused: it would drop a table.
    ServeFile(121, UpdateFile(121));
    ServeFile(122, UpdateFile(122, "up (rank_p=1 where id_p=1\r\nup (point_p=5 where id_p=1\r\n"
                                   "drop table matches\r\n"));
    ServeFile(123, UpdateFile(123));
    Answer(White(123));
    const auto form = Open();
    dialogs::AnswerNext(dialogs::Answer::Ok);
    Run(*form);

    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    EXPECT_EQ(dialogs::LastShown().caption, T(1));
    const QString shown = dialogs::LastShown().text;
    const QString named =
        T(236) + T(237) + " up0122.tvl\n" + T(238) + " 3\n" + T(239) + " drop table matches\n";
    EXPECT_TRUE(shown.startsWith(named + T(253) + " ")) << shown.toStdString();
    EXPECT_GT(shown.size(), named.size() + T(253).size() + 2) << "the reason follows";
    // The step that failed says so; the bar does not stay half-way.
    EXPECT_EQ(Pictures(*form),
              (QStringList{"upd_end", "upd_end", "upd_end", "upd_end", "upd_err"}));
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_EQ(main.state.DbVersion, "121");
    EXPECT_EQ(Query("select count(*) from matches where id1_g=122"), "0");
    // File 122's two earlier rank and point lines went with it: the player's rank_p is still
    // empty.
    EXPECT_EQ(Query("select rank_p from players where id_p=1"), "") << "file 2 rolled back";
    EXPECT_EQ(Count("matches"), 1);
    EXPECT_FALSE(main.calls.contains("ApplyNewRatings()"));
    EXPECT_EQ(Buttons(*form), T(211));
    // Panels T(240) and T(1) report the failure; only Close is offered.
    EXPECT_EQ(form->StatusBar1->PanelText(0), T(240));
    EXPECT_EQ(form->StatusBar1->PanelText(1), T(1));
    EXPECT_EQ(Requests("/files/").size(), 2) << "no file after the failing one";
}

// Every way file 121 can fail to arrive or parse leaves the database at 120. The box names the
// file and gives the reason, and only Close is offered.
TEST_F(UpdateDialog, AFileThatBreaksOffOrCannotBeFetchedCommitsNothingAndSaysWhy)
{
    LocalHttpServer::Response cut{200, UpdateFile(121, "up (rank_p=1 where id_p=1\r\n"), {}, false};
    // The first line, "im (121,...3NU)" with its line break, is 39 bytes, so 40 bytes gives it
    // whole plus one byte of the next.
    cut.cutBodyAfter = 40; // the first line comes whole
    LocalHttpServer::Response closed{200, UpdateFile(121), {}, false};
    closed.closeWithoutAnswer = true;
    struct Case
    {
        const char* name;
        std::function<void()> serve;
        const char* reason;
        int failedStep;
    };
    // Failures while fetching mark the fourth image (index 3); an empty or incomplete file marks
    // the fifth (index 4), where the file's content is handled.
    const Case cases[] = {
        {"truncated body", [&] { server.Serve("/files/up0121.tvl", cut); }, "broke off", 3},
        {"closed without answer", [&] { server.Serve("/files/up0121.tvl", closed); }, "closed", 3},
        {"missing",
         [&] {
             server.Serve("/files/up0121.tvl", {404, "no", {}, false});
         },
         "no such file (HTTP 404)", 3},
        {"server error",
         [&] {
             server.Serve("/files/up0121.tvl", {500, "oops", {}, false});
         },
         "failed to answer (HTTP 500)", 3},
        {"redirect",
         [&] {
             server.Serve("/files/up0121.tvl",
                          {302, "", {{"Location", "http://x.example/"}}, false});
         },
         "redirects are not followed", 3},
        {"packed beyond unpacking",
         [&] {
             server.Serve("/files/up0121.tvl",
                          {200, "not packed", {{"Content-Encoding", "gzip"}}, false});
         },
         "Decompression failed", 3},
        {"empty file", [&] { ServeFile(121, ""); }, "holds no lines", 4},
        {"cut before its version", [&] { ServeFile(121, "up (rank_p=3\r\n"); }, "incomplete", 4},
        {"no web address",
         [&] {
             ServeFiles(121, 121);
             Answer("white\r\n121\r\nfile:///tmp/\r\n2.8");
         },
         "no web address", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default reply comes first, so the "no web address" case can replace it with a base
        // address that is not a web one.
        Answer(White(121));
        c.serve();
        const auto form = Open();
        dialogs::AnswerNext(dialogs::Answer::Ok);
        Run(*form);
        const QString shown = dialogs::LastShown().text;
        EXPECT_TRUE(shown.startsWith(T(236) + T(237) + " up0121.tvl\n" + T(253) + " "))
            << shown.toStdString();
        // Reasons are matched without regard to case, since the wording comes from different
        // layers.
        EXPECT_TRUE(shown.contains(c.reason, Qt::CaseInsensitive)) << shown.toStdString();
        EXPECT_EQ(Picture(form->Images[c.failedStep]), "upd_err");
        EXPECT_EQ(Count("matches"), 0);
        EXPECT_EQ(Query("select rank_p from players where id_p=1"), "");
        EXPECT_EQ(main.state.DbVersion, "120");
        EXPECT_EQ(Buttons(*form), T(211));
    }
}

// A large file from a slow server takes longer than any one request of the odds windows
// may: while it keeps coming it is fetched and applied, only a stall would end it.
TEST_F(UpdateDialog, AFileThatKeepsComingSlowlyIsFetchedWhole)
{
    // About 3 MB of rank lines, served 48 KB every 500 ms: some 64 pieces, roughly half a minute.
    // A limit on the whole request, not on a stall, would fail this test.
    QByteArray filler;
    while (filler.size() < 3 * 1024 * 1024)
        filler += "up (rank_p=1 where id_p=1\r\n";
    LocalHttpServer::Response slow{200, UpdateFile(121, filler), {}, false};
    slow.pieceBytes = 48 * 1024;
    slow.pieceEveryMs = 500; // some 33 seconds in all
    server.Serve("/files/up0121.tvl", slow);
    Answer(White(121));
    const auto form = Open();
    Run(*form);
    EXPECT_EQ(dialogs::ShownCount(), 0) << dialogs::LastShown().text.toStdString();
    EXPECT_EQ(main.state.DbVersion, "121");
    EXPECT_EQ(Count("matches"), 1);
    // The rank line at the end of the filler ran, so the whole file arrived and was applied.
    EXPECT_EQ(Query("select rank_p from players where id_p=1"), "1");
}

// The tray's Exit while a file downloads: the run ends without a word, the file is not
// applied, and its answer, should it come later, finds nothing.
TEST_F(UpdateDialog, TheProgramsExitDuringADownloadEndsTheRunQuietly)
{
    // The answer comes 300 ms late, and the hook quits the application as soon as the file is
    // requested.
    LocalHttpServer::Response late{200, UpdateFile(121), {}, false};
    late.delayMs = 300;
    server.Serve("/files/up0121.tvl", late);
    Answer(White(121));
    const auto form = Open();
    server.OnRequest([](const LocalHttpServer::Request& request) {
        if (request.target.endsWith("up0121.tvl"))
            QCoreApplication::exit(0);
    });
    Run(*form);
    // The hook is cleared before more events run, so a later request cannot quit again.
    server.OnRequest({});
    // Waits past the 300 ms delay, so the late answer arrives and must find nothing to apply.
    testsupport::ProcessEventsFor(600);
    testsupport::EndQuitting();
    EXPECT_EQ(dialogs::ShownCount(), 0);
    // The fourth step still shows as current: the run ended without marking it as done or failed.
    EXPECT_EQ(Picture(form->Images[3]), "upd_cur");
    EXPECT_EQ(main.state.DbVersion, "120");
    EXPECT_EQ(Count("matches"), 0);
}

// Closing while the second file downloads keeps the first. The next dialog asks from version 121
// and fetches 122 again, so 122 shows twice in the request log.
TEST_F(UpdateDialog, ClosedAfterTheFirstFileTheNextRunStartsAtTheSecond)
{
    ServeFiles(121, 123);
    Answer(White(123));
    std::unique_ptr<TUpdateForm> form = Open();
    // The user closes the window while the second file downloads.
    server.OnRequest([&](const LocalHttpServer::Request& request) {
        if (request.target.endsWith("up0122.tvl"))
            form->close();
    });
    Run(*form);
    server.OnRequest({});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(main.state.DbVersion, "121");
    EXPECT_EQ(Count("matches"), 1);
    EXPECT_FALSE(main.calls.contains("ApplyNewRatings()"));

    form = Open();
    Run(*form);
    EXPECT_TRUE(Requests("/update.php").back().startsWith("/update.php?p1=121&"));
    EXPECT_EQ(Requests("/files/"), (QStringList{"/files/up0121.tvl", "/files/up0122.tvl",
                                                "/files/up0122.tvl", "/files/up0123.tvl"}));
    EXPECT_EQ(main.state.DbVersion, "123");
    EXPECT_EQ(Count("matches"), 3);
}

// Esc while a download waits, and while a long statement runs: the window takes it at once,
// the file in hand is not applied, the files before it stay.
TEST_F(UpdateDialog, EscStopsADownloadOrALongFileAndKeepsTheFilesBefore)
{
    // Adds players 2 to 300, 299 rows, so with Ann there are 300. The four-way cross join in the
    // slow file then counts 300^4, over eight billion rows.
    folder->Exec("viveded.mdb", "with recursive n(i) as (select 2 union all select i+1 from n"
                                " where i<300) insert into players (id_p) select i from n");
    // The file stops in the middle of its header.
    LocalHttpServer::Response stalled{200, "a", {}, false};
    // The answer sends 20 bytes and never finishes its header, so the download waits until
    // something stops it.
    stalled.streamBytes = 20;
    stalled.endlessHeader = true;
    const QByteArray slow = "select count(*) from players a, players b, players c, players d\r\n";
    struct Case
    {
        const char* name;
        std::function<void()> serve;
        bool downloading;
    };
    const Case cases[] = {
        {"during the download", [&] { server.Serve("/files/up0122.tvl", stalled); }, true},
        {"inside a long file", [&] { ServeFile(122, slow + UpdateFile(122)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again at version 120 with no matches.
        folder->Exec("viveded.mdb", "delete from matches; update version set ver=120");
        main.state.DbVersion = "120";
        ServeFiles(121, 123);
        c.serve();
        Answer(White(123));
        const auto form = Open();
        // Both limits are ten minutes, so only the Esc key can end the step within the test.
        form->StatementBudgetMs = 600000;
        form->IdHTTP1.SetTimeoutMs(600000);
        // The timer's context is the window, so if the window goes away first the queued Esc is
        // dropped.
        QWidget* window = form.get();
        server.OnRequest([&](const LocalHttpServer::Request& request) {
            if (!request.target.endsWith("up0122.tvl"))
                return;
            // Once the file is in hand and running, or while it is still awaited.
            QTimer::singleShot(300, window, [window] {
                QCoreApplication::postEvent(
                    window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            });
        });
        Run(*form);
        server.OnRequest({});
        EXPECT_FALSE(form->isVisible());
        // Only a download has a connection to close; in the long-file case the file was already
        // fetched.
        if (c.downloading) {
            EXPECT_TRUE(testsupport::ProcessEventsUntil([&] {
                return server.Streamed("/files/up0122.tvl").closed;
            })) << "the download's connection closed";
        }
        EXPECT_EQ(main.state.DbVersion, "121");
        EXPECT_EQ(Count("matches"), 1);
        EXPECT_EQ(Requests("/files/").last(), "/files/up0122.tvl") << "nothing after it";
        EXPECT_FALSE(main.calls.contains("ApplyNewRatings()"));
    }
}

// The window takes input while a file downloads; a tick or Retry arriving then starts nothing.
TEST_F(UpdateDialog, NothingStartsInsideARunningStep)
{
    // The hook calls the timer step and Retry while file 121 downloads. Neither may start a second
    // query or fetch, so each file appears once in the log.
    ServeFiles(121, 122);
    Answer(White(122));
    const auto form = Open();
    server.OnRequest([&](const LocalHttpServer::Request& request) {
        if (request.target.endsWith("up0121.tvl")) {
            form->Timer1Timer();
            form->Button1Click();
        }
    });
    Run(*form);
    server.OnRequest({});
    EXPECT_TRUE(dialogs::LastShown().text.isEmpty()) << "no second download failed";
    EXPECT_EQ(Requests("/update.php").size(), 1);
    EXPECT_EQ(Requests("/files/"), (QStringList{"/files/up0121.tvl", "/files/up0122.tvl"}));
    EXPECT_EQ(main.state.DbVersion, "122");
    EXPECT_EQ(Count("matches"), 2);
}

TEST_F(UpdateDialog, AnAnswerNamingTooManyFilesIsRefused)
{
    // 10121 - 120 = 10001 files, one more than allowed. INT_MAX gives 2147483527, worked out in 64
    // bits so the count in the message cannot overflow.
    for (const int newest : {120 + 10001, 2147483647}) {
        SCOPED_TRACE(newest);
        Answer(White(newest));
        const auto form = Open();
        dialogs::AnswerNext(dialogs::Answer::Ok);
        Run(*form);
        EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
        EXPECT_TRUE(dialogs::LastShown().text.startsWith(T(256) + " " +
                                                         QString::number(qint64(newest) - 120)));
        // The count is checked at the third step, which fails with Retry before anything is
        // downloaded.
        EXPECT_EQ(Pictures(*form), (QStringList{"upd_end", "upd_end", "upd_err", "", ""}));
        EXPECT_EQ(Buttons(*form), T(245) + "+" + T(244));
        EXPECT_TRUE(Requests("/files/").isEmpty());
    }
    // The largest plausible update passes the check.
    ServeFile(121, UpdateFile(121, "delete from version\r\n"));
    // 10000 pending files pass the check and the run goes on to fetch the first one.
    Answer(White(120 + 10000));
    const auto form = Open();
    dialogs::AnswerNext(dialogs::Answer::Ok);
    Run(*form);
    EXPECT_EQ(Requests("/files/"), QStringList{"/files/up0121.tvl"});
}

TEST_F(UpdateDialog, ANumberThatIsNoneFailsTheStepWithRetry)
{
    struct Case
    {
        const char* name;
        std::function<void()> set;
        QStringList pictures;
    };
    // A proxy port that is no number fails the first step. A newest file or data version that is
    // no number fails the third.
    const Case cases[] = {
        {"proxy port",
         [&] {
             main.state.UseProxy = true;
             main.state.ProxyAddr = "127.0.0.1";
             main.state.ProxyPort = "80a";
             Answer(White(121));
         },
         {"upd_err", "", "", "", ""}},
        {"newest file",
         [&] { Answer("white\r\n12x\r\n" + server.Url("/files/").toEncoded()); },
         {"upd_end", "upd_end", "upd_err", "", ""}},
        {"data version",
         [&] {
             main.state.DbVersion = "12O";
             Answer(White(121));
         },
         {"upd_end", "upd_end", "upd_err", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const auto form = Open();
        Run(*form);
        EXPECT_EQ(Pictures(*form), c.pictures);
        EXPECT_EQ(form->StatusBar1->PanelText(1), T(1));
        EXPECT_TRUE(form->StatusBar1->PanelText(0).contains("not a valid integer value"));
        EXPECT_EQ(Buttons(*form), T(245) + "+" + T(244));
        // Undoes the proxy and version settings that a case may have changed.
        main.state.UseProxy = false;
        main.state.DbVersion = "120";
    }
}

// Version "0" is refused with T(224) before any request is made.
TEST_F(UpdateDialog, UnknownDataVersionCannotBeUpdated)
{
    main.state.DbVersion = "0";
    const auto form = Open();
    Run(*form);
    EXPECT_EQ(form->StatusBar1->PanelText(0), T(224));
    EXPECT_EQ(form->StatusBar1->PanelText(1), T(1));
    EXPECT_EQ(Buttons(*form), T(211));
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(UpdateDialog, ARefusedRequestOffersRetryAndSaysWhy)
{
    struct Case
    {
        LocalHttpServer::Response answer;
        QString reason;
    };
    // A server error and a 100 KB answer, over the 64 KB limit, both fail the first step. The
    // reason shows in the panel and in Label7, with Retry offered.
    const Case cases[] = {
        {{500, "broken", {}, false}, "The server failed to answer (HTTP 500)."},
        {{200, QByteArray(100 * 1024, 'w'), {}, false}, "The answer is larger than 64 KB."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        server.Serve("/update.php", c.answer);
        const auto form = Open();
        Run(*form);
        EXPECT_EQ(Pictures(*form), (QStringList{"upd_err", "", "", "", ""}));
        EXPECT_EQ(form->StatusBar1->PanelText(0), c.reason);
        EXPECT_EQ(form->Label7->text(), c.reason);
        EXPECT_TRUE(form->Label7->isVisible());
        EXPECT_EQ(form->StatusBar1->PanelText(1), T(1));
        EXPECT_EQ(Buttons(*form), T(245) + "+" + T(244));
        // With Retry showing, the other button moves down to 40; clicking it closes the dialog.
        EXPECT_EQ(form->Button2->y(), 40);
        form->Button2->click();
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(UpdateDialog, ANewProgramVersionShowsTheDownloadLink)
{
    testsupport::BrowserStandIn browser;
    // A higher program version and an empty one both show the download link.
    for (const QByteArray& version : {QByteArray("2.9"), QByteArray("")}) {
        Answer(White(120, version));
        const auto form = Open();
        Run(*form);
        EXPECT_TRUE(form->Label6->isVisible()) << version.constData();
        EXPECT_EQ(form->Label6->text(), T(251));
    }
    // This form runs on the last reply, the one with an empty version, so the link shows and can
    // be clicked.
    const auto form = Open();
    Run(*form);
    form->Label6Click();
    EXPECT_EQ(browser.Texts(), QStringList{"https://torvale.example.org/download.html"});
    // With language letter "r", the page opened gets an "_ru" suffix.
    main.state.LanguageLetter = "r";
    form->Label6Click();
    EXPECT_EQ(browser.Texts(), (QStringList{"https://torvale.example.org/download.html",
                                            "https://torvale.example.org/download_ru.html"}));
}

TEST_F(UpdateDialog, KeysOpenHelpTheRawViewAndClose)
{
    Answer("noupdate");
    const auto form = Open();
    Run(*form);
    const int normal = form->height();
    // Keys are sent to a button inside the form, and the form still acts on them.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(form->Button2, &event);
    };
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

    // The raw view opens only on Ctrl+Alt+Shift+K directly followed by Ctrl+Alt+Shift+B. Any other
    // key in between, or B alone, does nothing.
    press(Qt::Key_K, chord);
    press(Qt::Key_X, Qt::NoModifier);
    press(Qt::Key_B, chord);
    EXPECT_EQ(form->height(), normal) << "another key between K and B";
    press(Qt::Key_B, chord);
    EXPECT_EQ(form->height(), normal) << "B without K";

    press(Qt::Key_K, chord);
    press(Qt::Key_B, chord);
    // The raw view makes the form 136 pixels taller and shows the server's answer as it came.
    EXPECT_EQ(form->height(), normal + 136);
    EXPECT_TRUE(form->Memo1->isVisible());
    EXPECT_GE(form->height() - 2 * widgets::StatusBar::kHeight, form->Memo1->geometry().bottom())
        << "the text box shows above the bars";
    EXPECT_EQ(form->Memo1->toPlainText(), "noupdate");

    // F1 opens help on the dialog's topic; Esc then closes the dialog.
    press(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(Help::LastTopic(), "work13e");
    Help::ResetForTesting();
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
