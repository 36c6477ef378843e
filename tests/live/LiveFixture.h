#pragma once

#include "support/FakeServices.h"
#include "support/GridTexts.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFolder.h"
#include "widgets/StringGrid.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace livetest {

inline LocalHttpServer::Response Answer(int status, const QByteArray& body = {})
{
    LocalHttpServer::Response response;
    response.status = status;
    response.body = body;
    return response;
}

// An answer that never comes.
inline LocalHttpServer::Response Silence()
{
    LocalHttpServer::Response response;
    response.silent = true;
    return response;
}

// The odds and live-score windows against a local web server. The today window's match is
// 11 against 22 at tournament 33, round 4; its files are "11-22-33-4.txt" and, swapped,
// "22-11-33-4.txt".
class LiveFixture : public testing::Test
{
  protected:
    LiveFixture()
    {
        main.state.UpdateURL25 = server.Url("/update.php").toString();
        main.state.ShowHints = true;
        main.state.CursorCol = 0x00D1CE00;
        core::MatchHeader& match = main.state.TodayMatch;
        match.Player1Id = "11";
        match.Player2Id = "22";
        match.TourId = "33";
        match.RoundId = "4";
        match.Player1Name = "Ann Archer";
        match.Player2Name = "Bob Baker";
        match.Player1Country = "ENG";
        match.Player2Country = "XXX";
        match.CentreText = "Spring Open";
    }

    // Runs the event loop until `done` or for at most `ms` milliseconds.
    static void RunEvents(int ms, const std::function<bool()>& done = {})
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done && done())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        if (!done || !done())
            loop.exec();
    }

    // Runs a load and waits until it has shown its outcome, once.
    template <typename Window, typename Load> void LoadAndWait(Window& window, Load load)
    {
        int ended = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&window, &Window::LoadEnded, [&] { ++ended; });
        load();
        RunEvents(10000, [&] { return ended > 0; });
        QObject::disconnect(counting);
        ASSERT_EQ(ended, 1);
    }

    static QStringList Column(const widgets::StringGrid& grid, int col)
    {
        return testsupport::GridColumn(grid, col);
    }

    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    LocalHttpServer server;
};

} // namespace livetest
