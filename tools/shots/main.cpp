// Takes pictures of windows on a copy of the demo data, for a look by eye:
//   torvale_shots <folder>
// the ranking list at both DPI steps, filled and searched; the season statistics of the
// best-ranked player; the grid's pop-up menu, the match indicators, the frame-score sheet
// and the photos of one of that player's matches; the head-to-head window of the demo's two
// rivals on its profiles, meetings, titles, tournament and notes pages; the betting journal's
// three pages; the live page window on a small page of a local server.
#include "shell/Main.h"
#include "core/ConnectionStrings.h"
#include "core/MatchGridFill.h"
#include "core/Notes.h"
#include "core/PlayerComputations.h"
#include "core/SqlQuery.h"
#include "demodata/DemoData.h"
#include "details/Rating.h"
#include "details/SeasonStatsTab.h"
#include "headtohead/CategoriesTab.h"
#include "headtohead/HistoryDet.h"
#include "headtohead/MeetingsTab.h"
#include "headtohead/PairNotesTab.h"
#include "headtohead/StatsComparisonTab.h"
#include "headtohead/TourHistoryTab.h"
#include "journal/Bets.h"
#include "journal/BookmakersPage.h"
#include "journal/NewBetPage.h"
#include "live/Live.h"
#include "live/LiveViewLoader.h"
#include "platform/Clock.h"
#include "platform/CurlLibrary.h"
#include "platform/Settings.h"
#include "platform/db/Command.h"
#include "platform/db/DataSetSteps.h"
#include "shell/WholeRunWindows.h"
#include "support/FakeServices.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFolder.h"
#include "widgets/Dialogs.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

QDir out;

void Save(QWidget* widget, const QString& name)
{
    if (!widget->grab().save(out.filePath(name)))
        throw std::runtime_error("cannot write " + name.toStdString());
    std::printf("%s\n", qPrintable(out.filePath(name)));
}

void Copy(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
}

// The program folder's databases and player photos from the built demo data.
void CopyDemoData(const testsupport::ProgramFolder& folder)
{
    const QDir app(QStringLiteral(TORVALE_APP_DIR));
    for (const char* file :
         {"viveded.mdb", "MyData.mdb", "mynotes.mdb", "mymatches.mdb", "mybets.mdb"})
        Copy(app.filePath(file), folder.Path(file));
    const QDir photos(app.filePath("photo/players"));
    QDir().mkpath(folder.Path("photo/players"));
    for (const QString& photo : photos.entryList(QDir::Files))
        Copy(photos.filePath(photo), folder.Path("photo/players/" + photo));
}

QString MainConnectionString()
{
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    return core::MainConnectionString(key.ReadString("DbPassword"));
}

void RankingList()
{
    testsupport::FakeServices main;
    main.mainConnectionString = MainConnectionString();
    for (const int step : {0, 1}) {
        main.state.DpiStep = step;
        TRatingForm list(main);
        list.show();
        list.Timer1Timer();
        const QString name = QStringLiteral("ranking-dpi%1").arg(step);
        Save(&list, name + ".png");
        list.Edit1->setText("o'r");
        Save(&list, name + "-searched.png");
    }
}

void SeasonStatistics(const QString& player, int playerId)
{
    testsupport::FakeServices main;
    main.mainConnectionString = MainConnectionString();
    db::DataSet rows(&main.MainConnection());
    db::OpenQuery(rows, core::PlayerMatchQuery(playerId));
    details::SeasonStatsTab tab(main, core::ReadPlayerMatches(rows), player);
    tab.resize(674, tab.minimumHeight()); // the player-detail window's page
    for (int item : {0, 1, 5}) {
        tab.ComboBox1->setCurrentIndex(item);
        Save(&tab, QStringLiteral("season%1.png").arg(item));
    }
}

void RightClick(QWidget* target, QPoint at)
{
    const QPoint global = target->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, global, Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &click);
    }
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, global);
    QApplication::sendEvent(target, &menu);
}

// The main window on the player's view, a match with frame scores selected.
void MatchWindows(const QString& player)
{
    TMainForm form;
    form.FormCreate();
    form.PrepareGrid();
    form.Windows.Create(form);
    form.show();
    form.resize(1000, 640);
    form.FocusedPlayer = player;
    form.ShowPlayerView(true);
    int row = 1;
    while (row < form.GridPanel().Grid->RowCount() &&
           form.GridPanel().Grid->Cells(core::ColStatsStar, row) != "*")
        ++row;
    if (row == form.GridPanel().Grid->RowCount())
        throw std::runtime_error("no match with frame scores");
    form.GridPanel().Grid->SetRow(row);
    QApplication::processEvents();

    RightClick(form.GridPanel().Grid->viewport(), form.GridPanel().Grid->CellRect(0, row).center());
    QApplication::processEvents();
    Save(&form, "match-main.png");
    Save(form.Menu().PopupMenu3, "match-menu.png");
    Save(form.GridPanel().IndicatorPanel, "match-indicators.png");
    form.Menu().PopupMenu3->hide();

    const auto grabNext = [](const char* name) {
        dialogs::AnswerNextDialog([name](QDialog& dialog) {
            QApplication::processEvents();
            Save(&dialog, name);
        });
    };
    grabNext("match-frames.png");
    form.Menu().F1->trigger();
    grabNext("match-photos.png");
    form.Menu().C1->trigger();
    form.Windows.Destroy();
}

// Runs a statement with its parameters.
void Execute(db::Connection& connection, const core::SqlQuery& query)
{
    db::Command command(&connection);
    command.SetCommandText(query.text);
    for (int i = 0; i < query.params.size(); ++i)
        command.SetParameter(i + 1, query.params[i]);
    command.Execute();
}

// Notes with links for the two rivals, on the copy of the notes file; and the tournament and
// round of their newest meeting, as the today window leaves them.
std::pair<QString, QString> RivalNotesAndNewestMeeting()
{
    testsupport::FakeServices main;
    main.mainConnectionString = MainConnectionString();
    db::DataSet rows(&main.MainConnection());
    db::Connection notes;
    notes.SetConnectionString(core::PlainConnectionString(QStringLiteral("mynotes.mdb")));
    const char* const texts[] = {"<p>Left-handed; strongest over the long distance.</p>"
                                 "<p>Interview: https://example.org/interviews/vellacott</p>",
                                 "<p>Practises at his home club, www.example.net/club</p>"
                                 "<p>Agent: mailto:agent@example.com</p>"};
    int ids[2] = {};
    for (int side = 0; side < 2; ++side) {
        db::OpenQuery(rows, core::PlayerProfileQuery(
                                QString::fromUtf8(side == 0 ? demo::kRivalOne : demo::kRivalTwo)));
        ids[side] = core::ReadPlayerProfile(rows).Id;
        const core::NoteRow note = core::NoteRow::ForKey(ids[side]);
        Execute(notes, {QStringLiteral("delete from notes where id=:1"), {ids[side]}});
        Execute(notes, note.Insert());
        Execute(notes, note.Update(QString::fromUtf8(texts[side])));
    }
    db::OpenQuery(rows, core::SqlQuery{"select name_t, name_r from matches, tours, rounds where "
                                       "id_t=id_t_g and id_r=id_r_g and ((id1_g=:1 and id2_g=:2) "
                                       "or (id1_g=:2 and id2_g=:1)) order by bdate_t desc",
                                       {ids[0], ids[1]}});
    return {rows.FieldByName("name_t").AsString(), rows.FieldByName("name_r").AsString()};
}

// The head-to-head window of the two rivals, a meeting with frame scores selected, opened
// from the today window at their newest meeting.
void HeadToHeadWindow()
{
    const auto [tour, round] = RivalNotesAndNewestMeeting();
    TMainForm form;
    form.FormCreate();
    form.PrepareGrid();
    form.Windows.Create(form);
    form.show();
    form.PairPlayer1 = QString::fromUtf8(demo::kRivalOne);
    form.PairPlayer2 = QString::fromUtf8(demo::kRivalTwo);
    form.ShowHeadToHeadView();
    form.TodayTourName = tour;
    form.TodayRoundName = round;
    dialogs::AnswerNextDialog([](QDialog& dialog) {
        auto& window = dynamic_cast<THistoryDetForm&>(dialog);
        const struct
        {
            QWidget* page;
            const char* name;
        } pages[] = {{window.TabSheet1, "headtohead-profiles.png"},
                     {window.TabSheet2, "headtohead-meetings.png"},
                     {window.TabSheet5, "headtohead-titles.png"},
                     {window.TabSheet3, "headtohead-tournament.png"},
                     {window.TabSheet6, "headtohead-notes.png"},
                     {window.TabSheet4, "headtohead-categories.png"}};
        widgets::StringGrid* meetings = window.Meetings->Grid;
        int row = 0;
        while (row + 1 < meetings->RowCount() &&
               window.Meetings->FrameScoreLists.value(row).isEmpty())
            ++row;
        meetings->SetRow(row == 0 ? 1 : 0); // a row shows its frames once it is selected
        meetings->SetRow(row);
        // The first category a list offers, on each side that offers one.
        for (QComboBox* categories :
             {window.TabSheet4->Cat1ComboBox, window.TabSheet4->Cat2ComboBox})
            if (categories->count() > 0)
                categories->setCurrentIndex(0);
        for (const auto& page : pages) {
            window.PageControl1->setCurrentWidget(page.page);
            QApplication::processEvents();
            Save(&window, page.name);
        }
        // The statistics of all their meetings.
        window.PageControl1->setCurrentWidget(window.TabSheet7);
        window.TabSheet7->ComboBox1->setCurrentIndex(core::StatsComparison::AllMeetings);
        emit window.TabSheet7->ComboBox1->activated(core::StatsComparison::AllMeetings);
        QApplication::processEvents();
        Save(&window, "headtohead-statistics.png");
    });
    form.Detail2ButtonClick();
    form.Windows.Destroy();
}

// The betting journal of the demo: its bets, the new bet with an accumulator being built, and
// the bookmakers.
void BetsJournal()
{
    TMainForm form;
    form.FormCreate();
    form.show();
    dialogs::AnswerNextDialog([](QDialog& dialog) {
        auto& window = dynamic_cast<TBetsForm&>(dialog);
        const struct
        {
            QWidget* page;
            const char* name;
        } pages[] = {{window.TabSheet1, "journal-bets.png"},
                     {window.TabSheet2, "journal-newbet.png"},
                     {window.TabSheet3, "journal-bookmakers.png"}};
        for (const auto& page : pages) {
            window.PageControl1->setCurrentWidget(page.page);
            QApplication::processEvents();
            Save(&window, page.name);
        }
    });
    form.Commands.LiveSpeedButtonClick();
}

// The live page window shown as the today window shows it, on a page like the server's, with
// its web view loaded from the program folder as the program loads it.
void LivePage()
{
    LocalHttpServer server;
    const QByteArray served = QDateTime::currentDateTimeUtc().toString("HH:mm:ss").toUtf8();
    server.Serve(
        "/live.html",
        {200,
         "<html><head><title>Live scores</title></head><body style='font-family:sans-serif'>"
         "<h3>Live scores</h3><table border=1"
         " cellpadding=4><tr><th>Match</th><th>Frames</th></tr><tr><td>A. Player - B."
         " Player</td><td>3-2</td></tr><tr><td>C. Player - D. Player</td><td>1-4</td>"
         "</tr></table><p>Served at " +
             served +
             " UTC. <a href='http://example.org/'>"
             "Elsewhere</a></p></body></html>",
         {{"Content-Type", "text/html"}}});
    testsupport::FakeServices main;
    main.state.UpdateURL25 = server.Url("/update.php").toString();
    TLiveForm form(main, std::make_unique<LiveViewLoader>([](const QUrl&) {},
                                                          QStringLiteral(TORVALE_APP_DIR)));
    QElapsedTimer shown;
    shown.start();
    form.show();
    // The view comes with the first page, about 10 ms after the window; the page's title
    // comes with its text.
    const auto waitFor = [](const std::function<bool()>& done) {
        for (QDeadlineTimer limit(60000); !done() && !limit.hasExpired(); QThread::msleep(2))
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    const auto title = [&form] {
        for (const QWidget* child : form.findChildren<QWidget*>())
            if (child->inherits("QWebEngineView"))
                return child->property("title").toString();
        return QString();
    };
    waitFor([&title] { return title() == "Live scores"; });
    std::printf("live page shown %lld ms after the window\n", shown.elapsed());
    for (QDeadlineTimer painted(500); !painted.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    Save(&form, "live-page.png");
}

} // namespace

int main(int argc, char** argv)
{
    const platform::CurlLibrary curl;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvale_shots FOLDER\n");
        return 2;
    }
    out.setPath(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    try {
        testsupport::ProgramFolder folder;
        CopyDemoData(folder);
        RankingList();

        int id = 0;
        QString player;
        {
            testsupport::FakeServices main;
            main.mainConnectionString = MainConnectionString();
            db::DataSet best(&main.MainConnection());
            db::OpenQuery(best,
                          core::SqlQuery{"select id_p, name_p from players where rank_p = 1", {}});
            id = best.FieldByName("id_p").AsInteger();
            player = best.FieldByName("name_p").AsString();
        }
        SeasonStatistics(player, id);
        MatchWindows(player);
        HeadToHeadWindow();
        BetsJournal();
        LivePage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
