#include "LiveFixture.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "platform/FormatSettings.h"
#include "widgets/StatusBar.h"

#include <QLabel>
#include <QTest>

namespace {

using Response = LocalHttpServer::Response;

// How the server answers the file under its first and its swapped name, and what the live
// score window shows for it.
struct FetchCase
{
    const char* name;
    std::optional<Response> first; // none: the server answers 404
    std::optional<Response> swapped;
    int status;     // language entry
    QString reason; // what follows the entry
    QStringList rows;
    int requests;
    int timeLimitMs = 30000;
};

class MatchFileFetch : public livetest::LiveFixture
{
  protected:
    // Each case has a server of its own.
    void Check(const FetchCase& c)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer caseServer;
        main.state.UpdateURL25 = caseServer.Url("/update.php").toString();
        if (c.first)
            caseServer.Serve("/livescore/11-22-33-4.txt", *c.first);
        if (c.swapped)
            caseServer.Serve("/livescore/22-11-33-4.txt", *c.swapped);
        TScoringForm window(main);
        window.SetTimeLimitMs(c.timeLimitMs);
        LoadAndWait(window, [&] { window.LoadScoring(true); });
        // Entry 633 ends with a full stop: the reason follows as a sentence of its own.
        const QString status =
            c.reason.isEmpty() ? main.Text(c.status) : main.Text(c.status) + " " + c.reason;
        EXPECT_EQ(window.StatusText().toStdString(), status.toStdString());
        EXPECT_EQ(Column(*window.Grid, 0), c.rows);
        EXPECT_EQ(window.Grid->Cells(0, 0), main.Text(631));
        EXPECT_EQ(caseServer.Requests().size(), c.requests);
        EXPECT_FALSE(window.Fetching());
    }
};

// What a window takes of a match file at most.
constexpr qsizetype kMaxBytes = 1024 * 1024;
constexpr int kMaxLines = 5000;
constexpr qsizetype kMaxCellChars = 300;

Response CutShort(const QByteArray& body, qsizetype sent)
{
    Response response = livetest::Answer(200, body);
    response.cutBodyAfter = sent;
    return response;
}

Response Redirect(const QByteArray& location)
{
    Response response = livetest::Answer(301, "moved");
    response.headers = {{"Location", location}};
    return response;
}

Response Packed(const QByteArray& body)
{
    Response response = livetest::Answer(200, body);
    response.headers = {{"Content-Encoding", "gzip"}};
    return response;
}

// Only a 404 sends the window on to the swapped name.
TEST_F(MatchFileFetch, TheSwappedNameIsAskedAfterA404Only)
{
    const Response silent{200, {}, {}, true};
    // clang-format off
    const FetchCase cases[] = {
        {"200", livetest::Answer(200, "Ann 3-1 Bob\nFrame 5"), {}, 635, "",
         {"Ann 3-1 Bob", "Frame 5"}, 1},
        {"404 then 200 under the swapped name", {}, livetest::Answer(200, "3-1 (56)\nno dash"),
         635, "", {"1 (56)-3", "no dash"}, 2},
        {"404 then 404", {}, {}, 640, "", {""}, 2},
        // The limit leaves the first answer time enough on a busy machine.
        {"404 then no answer", {}, silent, 633, "The server did not answer within 1 seconds.",
         {""}, 2, 1000},
        {"500", livetest::Answer(500, "oops"), livetest::Answer(200, "x"), 633,
         "The server failed to answer (HTTP 500).", {""}, 1},
        {"204", livetest::Answer(204, ""), livetest::Answer(200, "x"), 633,
         "The server answered without the file (HTTP 204).", {""}, 1},
        {"301 to another host", Redirect("http://example.org/livescore/11-22-33-4.txt"),
         livetest::Answer(200, "x"), 633,
         "The server sent the request to another address (HTTP 301); such redirects are not "
         "followed.", {""}, 1},
    };
    // clang-format on
    for (const FetchCase& c : cases)
        Check(c);
}

TEST_F(MatchFileFetch, AFailureSaysWhyItFailed)
{
    const Response silent{200, {}, {}, true};
    Response noLength = livetest::Answer(200, QByteArray(kMaxBytes + 1, 'x'));
    noLength.noLength = true;
    Response garbage;
    garbage.raw = "\x01\x02 no HTTP at all\r\n\r\n";
    // 12 MB unpacked, a few kilobytes on the wire.
    const Response bomb = Packed(LocalHttpServer::Gzip("Frame 1\n", 1536 * 1024));
    const Response x = livetest::Answer(200, "x");
    // clang-format off
    const FetchCase cases[] = {
        {"body cut short", CutShort("line 1\nline 2\n", 5), x, 633,
         "The connection broke off after 5 of 14 bytes.", {""}, 1},
        {"over the cap by its length", livetest::Answer(200, QByteArray(kMaxBytes + 1, 'x')), x,
         633, "The answer is larger than 1 MB.", {""}, 1},
        {"over the cap without a length", noLength, x, 633, "The answer is larger than 1 MB.",
         {""}, 1},
        {"packed, but not", Packed("Ann 3-1 Bob"), x, 633, "Decompression failed.", {""}, 1},
        {"packed as a bomb", bomb, x, 633, "Decompression failed.", {""}, 1},
        {"packed over the cap", Packed(LocalHttpServer::Gzip("Frame 1\n", 256 * 1024)), x, 633,
         "The answer is larger than 1 MB.", {""}, 1},
        {"no HTTP answer", garbage, x, 633, "The server's answer is not HTTP.", {""}, 1},
        {"time limit", silent, x, 633, "The server did not answer within 1 seconds.", {""}, 1,
         1000},
    };
    // clang-format on
    for (const FetchCase& c : cases)
        Check(c);
}

TEST_F(MatchFileFetch, EveryLineBreakEndsALine)
{
    Check({"empty 200", livetest::Answer(200, ""), {}, 635, "", {}, 1});
    Check({"CR, LF, CR LF and a final break", livetest::Answer(200, "a\rb\nc\r\n\r\nd\r\n"),
           {}, 635, "", {"a", "b", "c", "", "d"}, 1});
}

// A refused file leaves the grid as any failure does: the rows of the last load, emptied.
TEST_F(MatchFileFetch, AFileOverTheCapIsRefusedAndTheGridKeepsItsRowsEmptied)
{
    const QString path = "/odds/11-22-33-4.txt";
    server.Serve(path, livetest::Answer(200, "2026-12-14\t23:30:00\t2.50\t1.40\n"
                                             "2026-12-14\t23:40:00\t2.60\t1.40\n"));
    TOddsForm window(main);
    LoadAndWait(window, [&] { window.LoadOdds(true); });
    ASSERT_EQ(window.Grid->RowCount(), 3);

    QByteArray big;
    while (big.size() <= kMaxBytes)
        big += "2026-12-14\t23:30:00\t2.50\t1.40\n";
    server.Serve(path, livetest::Answer(200, big));
    LoadAndWait(window, [&] { window.LoadOdds(true); });
    EXPECT_EQ(window.StatusText(), main.Text(633) + " The answer is larger than 1 MB.");
    EXPECT_EQ(window.Grid->RowCount(), 3);
    EXPECT_EQ(Column(*window.Grid, 2), (QStringList{"", ""}));
    EXPECT_EQ(window.Grid->Cells(2, 0), main.Text(638));
    EXPECT_EQ(window.BestOddsRow1, -1);
}

// A window takes the first lines of a long file and says so; no cell holds more text than it
// can show.
TEST_F(MatchFileFetch, AWindowTakesAtMostItsLinesEachCutForItsCell)
{
    const QString longText(100000, QChar('7'));
    QByteArray lines = longText.toLatin1() + "-1 (56)\n";
    for (int i = 1; i <= kMaxLines; ++i)
        lines += "Frame " + QByteArray::number(i) + "\n";
    server.Serve("/livescore/11-22-33-4.txt", livetest::Answer(200, lines));
    server.Serve("/odds/11-22-33-4.txt",
                 livetest::Answer(200, "2026-12-14\t23:30:00\t1." + longText.toLatin1() + "\t2." +
                                           longText.toLatin1() + "\n"));

    TScoringForm scoring(main);
    LoadAndWait(scoring, [&] { scoring.LoadScoring(true); });
    EXPECT_EQ(scoring.StatusText(),
              main.Text(635) + " Only the first 5000 lines of the file are shown.");
    ASSERT_EQ(scoring.Grid->RowCount(), kMaxLines + 1);
    EXPECT_EQ(scoring.Grid->Cells(0, 1), longText.left(kMaxCellChars));
    EXPECT_EQ(scoring.Grid->Cells(0, kMaxLines), "Frame 4999");

    TOddsForm odds(main);
    LoadAndWait(odds, [&] { odds.LoadOdds(true); });
    EXPECT_EQ(odds.StatusText(), main.Text(635));
    ASSERT_EQ(odds.Grid->RowCount(), 2);
    const QChar point = platform::FormatSettings::DecimalSeparator();
    EXPECT_EQ(odds.Grid->Cells(2, 1), (QString("1") + point + longText).left(kMaxCellChars));
    EXPECT_EQ(odds.Grid->Cells(3, 1), (QString("2") + point + longText).left(kMaxCellChars));
    EXPECT_EQ(odds.BestOddsRow1, 1);
}

// A file of lines none of which gives a row says so in place of "Done."; a file without
// lines is done, and to the live score every text is a line.
TEST_F(MatchFileFetch, AFileWithoutOneReadableLineSaysSo)
{
    const QString done = main.Text(635);
    struct Case
    {
        const char* name;
        bool odds;
        QByteArray body;
        QString status;
        int rows; // with the header
    };
    const Case cases[] = {
        {"odds, no line readable", true, "<html>\n<body>Not here</body>\n</html>\n",
         "None of the file's 3 lines could be read.", 1},
        {"odds, its one line unreadable", true, "2026-12-14 23:30:00 2.50 1.40",
         "The file's one line could not be read.", 1},
        {"odds, one of two lines readable", true, "garbage\n2026-12-14\t23:30:00\t2.50\t1.40\n",
         done, 2},
        {"odds, empty", true, "", done, 1},
        {"live score, no odds", false, "<html>\n</html>\n", done, 3},
        {"live score, empty", false, "", done, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve(c.odds ? "/odds/11-22-33-4.txt" : "/livescore/11-22-33-4.txt",
                     livetest::Answer(200, c.body));
        TOddsForm odds(main);
        TScoringForm scoring(main);
        live::MatchFileForm& window = c.odds ? static_cast<live::MatchFileForm&>(odds) : scoring;
        LoadAndWait(window, [&] {
            if (c.odds)
                odds.LoadOdds(true);
            else
                scoring.LoadScoring(true);
        });
        EXPECT_EQ(window.StatusText().toStdString(), c.status.toStdString());
        EXPECT_EQ(window.Grid->RowCount(), c.rows);
    }
}

// A reason longer than the status line wraps: the status grows over the grid's foot and shows
// it whole, and the next load gives the grid its room back.
TEST_F(MatchFileFetch, ALongReasonShowsWholeAndTheNextLoadGivesTheGridItsRoom)
{
    const QString path = "/odds/11-22-33-4.txt";
    server.Serve(path, Redirect("http://example.org/odds/11-22-33-4.txt"));
    TOddsForm window(main);
    const QRect grid = window.Grid->geometry();
    const QRect status = window.StatusBar1->geometry();
    LoadAndWait(window, [&] { window.LoadOdds(true); });
    const QLabel& panel = *window.StatusBar1->Panel(0);
    EXPECT_TRUE(panel.text().endsWith("such redirects are not followed."));
    EXPECT_EQ(panel.toolTip().toStdString(), "");
    EXPECT_LE(panel.heightForWidth(panel.width()), panel.height());
    EXPECT_GT(window.StatusBar1->height(), status.height());
    EXPECT_EQ(window.StatusBar1->geometry().bottom(), status.bottom());
    EXPECT_EQ(window.StatusBar1->y() - window.Grid->geometry().bottom(),
              status.y() - grid.bottom());

    server.Serve(path, livetest::Answer(200, "2026-12-14\t23:30:00\t2.50\t1.40\n"));
    LoadAndWait(window, [&] { window.LoadOdds(true); });
    EXPECT_EQ(window.StatusText(), main.Text(635));
    EXPECT_EQ(window.Grid->geometry(), grid);
    EXPECT_EQ(window.StatusBar1->geometry(), status);
}

TEST_F(MatchFileFetch, ShowsTheHeaderAndTheFetchWhileItRuns)
{
    server.Serve("/odds/11-22-33-4.txt", livetest::Silence());
    TOddsForm window(main);
    window.LoadOdds(true);
    // The window is filled and says that it fetches before any answer came.
    EXPECT_TRUE(window.Fetching());
    EXPECT_EQ(window.StatusText(), main.Text(246));
    EXPECT_EQ(window.windowTitle(), main.Text(630));
    EXPECT_EQ(window.Label1->text(), "Ann Archer");
    EXPECT_EQ(window.Label2->text(), "Bob Baker");
    EXPECT_EQ(window.Label3->text(), "Spring Open");
    EXPECT_EQ(window.Flag1->toolTip(), main.CountryName("ENG"));
    EXPECT_FALSE(window.Flag2->pixmap().isNull()); // the flag of an unknown code
}

// The earlier request ends with the later load: its connection closes and nothing of it shows.
TEST_F(MatchFileFetch, ALaterLoadDropsTheRequestOfAnEarlierOne)
{
    // The first match's file stops in the middle of its header.
    Response stalled{200, "a", {}, false};
    stalled.streamBytes = 20;
    stalled.endlessHeader = true;
    const QString first = "/livescore/11-22-33-4.txt";
    server.Serve(first, stalled);
    server.Serve("/livescore/55-66-33-4.txt", livetest::Answer(200, "second match"));
    TScoringForm window(main);
    int ended = 0;
    QObject::connect(&window, &TScoringForm::LoadEnded, [&] { ++ended; });
    window.LoadScoring(true);
    RunEvents(10000, [&] { return server.Streamed(first).whole; });
    main.state.TodayMatch.Player1Id = "55";
    main.state.TodayMatch.Player2Id = "66";
    window.LoadScoring(true);
    RunEvents(10000, [&] { return ended > 0 && server.Streamed(first).closed; });
    EXPECT_TRUE(server.Streamed(first).closed);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(window.StatusText(), main.Text(635));
    EXPECT_EQ(Column(*window.Grid, 0), QStringList{"second match"});
}

// A window that is closed drops its request: the connection closes while the server is still
// answering, and no other name is asked for.
TEST_F(MatchFileFetch, AClosedWindowAsksForNothingMore)
{
    // "Not found", a few bytes at a time: the swapped name would follow its end.
    Response slow = livetest::Answer(404, "not found ");
    slow.streamBytes = 400;
    slow.pieceBytes = 8;
    slow.pieceEveryMs = 100;
    const QString first = "/odds/11-22-33-4.txt";
    for (const char* how : {"Esc", "close"}) {
        SCOPED_TRACE(how);
        LocalHttpServer caseServer;
        main.state.UpdateURL25 = caseServer.Url("/update.php").toString();
        caseServer.Serve(first, slow);
        TOddsForm window(main);
        window.LoadOdds(true);
        window.show();
        RunEvents(10000, [&] { return caseServer.Streamed(first).written > 0; });
        if (how == std::string("Esc"))
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.Fetching());
        RunEvents(10000, [&] { return caseServer.Streamed(first).closed; });
        EXPECT_TRUE(caseServer.Streamed(first).closed);
        EXPECT_FALSE(caseServer.Streamed(first).whole);
        RunEvents(300);
        EXPECT_EQ(caseServer.Requests().size(), 1);
    }
}

TEST_F(MatchFileFetch, ABadProxyPortEndsWithItsMessage)
{
    main.state.UseProxy = true;
    main.state.ProxyAddr = "127.0.0.1";
    main.state.ProxyPort = "80a";
    TOddsForm window(main);
    LoadAndWait(window, [&] { window.LoadOdds(true); });
    EXPECT_EQ(window.StatusText(), "'80a' is not a valid integer value");
    EXPECT_FALSE(window.Fetching());
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_EQ(window.Label1->text(), "Ann Archer");
}

} // namespace
