// Remote tuning values over HTTP from a server the test starts on 127.0.0.1: a served document applies; an
// oversized body, a server that never answers and an error status leave the defaults, with one line, and
// the frames keep running meanwhile.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/core/RemoteConfigFixture.hpp"
#include "tests/game/core/RemoteConfigTestServer.hpp"

using Server = RemoteConfigTestServer;

TEST_F(RemoteConfigTest, AServedDocumentSetsTheFields) {
    // LEVEL_TEST_LIST names further keys of the same document. LEVEL_TEST_2 is looked up under its
    // full name, then stored without the prefix, giving the entry "2" with the value "2_b".
    Server server(Server::Ok(R"({"SHOW_UPGRADE_BUTTON": "6", "LEVEL_UNLOCK_UPGRADE": "3,4,5",
                                 "LEVEL_TEST_LIST": "LEVEL_TEST_2", "LEVEL_TEST_2": "2_b"})"),
                  Server::Mode::Respond);
    ASSERT_TRUE(server.listening());
    // The URL has to be set before CreateAndRun creates the component, which uses it from its
    // first frames on.
    RemoteConfig::Configure(server.Url());
    const RunResult run = CreateAndRun();
    ASSERT_TRUE(run.parsed);
    EXPECT_TRUE(server.requestSeen());
    EXPECT_EQ(run.faultLines, 0) << run.log;
    EXPECT_EQ(MainModel::levelShowUpgrade, 6);
    EXPECT_EQ(MainModel::levelUnlockSkill, (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(MainModel::testLevels, (std::map<std::string, std::string>{{"2", "2_b"}}));
    // The document does not mention the gold bonus, so the registered default of 500 stays.
    EXPECT_EQ(MainModel::bonusGold, 500);
}

TEST_F(RemoteConfigTest, FailedTransfersLeaveTheDefaultsWriteOneLineAndNeverHoldUpAFrame) {
    // A valid setting put into the refused documents as a marker: if any part of one were applied,
    // bonusGold would be 999 and ExpectDefaults would fail.
    const std::string gold = R"("WATCH_AD_GET_GOLD": "999")";
    // The padding is 1,572,864 bytes, well over 1 MB. The cases send it with and without a
    // declared length, so the limit has to hold for the bytes that arrive as well as for the
    // header.
    const std::string oversized = "{" + gold + R"(, "PAD": ")" + std::string(1536 * 1024, 'a') + "\"}";
    struct Case {
        const char* what;
        std::string response;
        Server::Mode mode;
    };
    const Case cases[] = {
        {"a body streamed past 1 MB", Server::OkStreamed(oversized), Server::Mode::Respond},
        {"a body declared over 1 MB", Server::Ok(oversized), Server::Mode::Respond},
        {"a server that never answers", "", Server::Mode::Silent},
        {"an error status", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
         Server::Mode::Respond},
        {"a wrongly typed document", Server::Ok("{" + gold + R"(, "LEVEL_SHOW_ITEMS": 3})"), Server::Mode::Respond},
    };
    // Short enough for the silent server to time out well inside the 5 seconds checked below and
    // the 10 seconds CreateAndRun allows.
    RemoteConfig::SetTimeout(std::chrono::milliseconds(600));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, defaults left by the previous case would hide a run that set nothing.
        MainModel::ResetState();
        Server server(c.response, c.mode);
        ASSERT_TRUE(server.listening());
        RemoteConfig::Configure(server.Url());
        const auto start = std::chrono::steady_clock::now();
        const RunResult run = CreateAndRun();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(run.parsed);
        EXPECT_TRUE(server.requestSeen());
        EXPECT_EQ(run.faultLines, 1) << run.log;
        ExpectDefaults();
        // A frame that waited for the silent server would last about the whole 0.6 seconds, far
        // above this limit.
        EXPECT_LT(run.longestFrameSeconds, 0.1);
        EXPECT_LT(took.count(), 5.0) << "the transfer gives up within its time limit";
        if (c.mode == Server::Mode::Silent) {
            // The loop sleeps 2 ms between frames, so 600 ms leave room for up to 300 of them; a
            // transfer that blocked the loop would allow only a few.
            EXPECT_GT(run.frames, 20) << "frames ran while the server kept quiet";
        }
    }
}

TEST_F(RemoteConfigTest, ARedirectIsFollowedToHttpAndReportedAsARedirectOtherwise) {
    // Must stay alive until the first run has ended, because the second request, the one after the
    // redirect, comes here.
    Server target(Server::Ok(R"({"SHOW_UPGRADE_BUTTON": "7"})"), Server::Mode::Respond);
    ASSERT_TRUE(target.listening());
    const auto moved = [](const std::string& location) {
        return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    Server mover(moved(target.Url()), Server::Mode::Respond);
    ASSERT_TRUE(mover.listening());
    RemoteConfig::Configure(mover.Url());
    RunResult run = CreateAndRun();
    ASSERT_TRUE(run.parsed);
    EXPECT_TRUE(target.requestSeen());
    EXPECT_EQ(run.faultLines, 0) << run.log;
    EXPECT_EQ(MainModel::levelShowUpgrade, 7);

    // A server must not point the game at a local file, and a redirect without an address goes nowhere.
    const std::string local = WriteDocument(R"({"SHOW_UPGRADE_BUTTON": "8"})");
    // The first answer points to a file that exists and is readable, so only the refusal of the
    // file address can keep the 8 out; the second has no Location header.
    const std::string answers[] = {moved(local),
                                   "HTTP/1.1 301 Moved Permanently\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
    for (const std::string& answer : answers) {
        MainModel::ResetState();
        Server server(answer, Server::Mode::Respond);
        ASSERT_TRUE(server.listening());
        RemoteConfig::Configure(server.Url());
        run = CreateAndRun();
        ASSERT_TRUE(run.parsed);
        EXPECT_EQ(run.faultLines, 1) << run.log;
        // The log must name the redirect as the reason, not just report that the document was not
        // applied.
        EXPECT_NE(run.log.find("redirect"), std::string::npos) << run.log;
        ExpectDefaults();
    }
}
