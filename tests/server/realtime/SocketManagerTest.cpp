/*
 * Runs the realtime connection manager against a Socket.IO server in a separate node process and
 * checks connecting, login and logout replies, forced disconnects and lost connections. SetUp
 * starts the server and reads its port; Init then connects, and only after that can Say and Mute
 * steer the server, because they send their orders over the same connection. Received reads back
 * what the server printed. The replies cross a real socket, so the tests wait in real time for a
 * condition. In these tests uiDisconnectState is 0 without a watched connection, 1 while it is
 * watched and 2 after a loss.
 */
#include "server/realtime/SocketManager.h"

#include <gtest/gtest.h>

#include "net/socketio/NativeSocketIO.h"
#include "platform/system/SystemInfo.h"
#include "server/manager/StartupSeams.h"
#include "server/rules/Utilities.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/ManagerTest.h"

namespace Brennic::External::InternalSocket {
namespace {

using namespace std::chrono_literals;
using Engine::Testing::PeerProcess;
using Box = std::vector<std::string>;

// A manager world with the realtime connection on its own object and the Socket.IO 2 server on
// loopback playing the realtime server.
class SocketManagerTest : public Server::Testing::ManagerTest {
protected:
    void SetUp() override {
        if (!Engine::Testing::DevServerPackagesInstalled())
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
        // A start scene with nothing in it, so that a restart has something to load and the tests
        // can look for it by name.
        world().RegisterScene("s_start", [] {});
        // Stands in for the restart's teardown: it finishes at once and only counts, so a test can
        // tell whether and when a restart happened.
        seams().restartGame = [this]() -> Engine::Task<void> {
            ++restarts;
            co_return;
        };
        Engine::GameObject& object = world().CreateObject("SocketManager");
        object.AddComponent<SkeinSocketIO::SocketIO::NativeSocketIO>();
        sockets_ = &object.AddComponent<SocketManager>();
        // This id and the two document values below come back in the login data that the tests
        // compare word for word.
        world().Get<Engine::SystemInfo>().deviceUniqueIdentifier = "dev-7";
        document().userId = "u-42";
        document().serverId = 2;
        StartPeer();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp was skipped, and then no manager was created.
        // The close is awaited here because the server process, a member of the fixture, is
        // destroyed only afterwards.
        if (sockets_) {
            Engine::Task<void> closed = sockets_->CloseAsync();
            RunUntilReal([&] { return closed.IsCompleted(); }, 15s, "the close");
        }
    }

    void StartPeer() {
        peer_ = std::make_unique<PeerProcess>(std::vector<std::string>{
            "node", (Engine::Testing::DevServerDir() / "test-peers" / "socketio-peer.js").string()});
        const std::optional<std::string> line = peer_->WaitForLine("PORT ");
        // The number follows the five characters of "PORT ", so "PORT 40123" gives 40123. Without
        // such a line the port is 0.
        port_ = line ? std::stoi(line->substr(5)) : 0;
    }
    void StopPeer() { peer_.reset(); }

    SocketManager& sockets() { return *sockets_; }
    bool Init(float timeReconnect = 5) {
        Engine::Task<bool> started = sockets().Init("127.0.0.1", port_, 60, timeReconnect);
        return Await(started, 15s);
    }
    // Has the server emit `name` with `data` to this client.
    void Say(const std::string& name, const std::string& data) {
        // `data` is pasted in as raw JSON, so it must be valid by itself: a plain string has to
        // bring its own quotes.
        sockets().socket->Emit("say", R"({"name":")" + name + R"(","data":)" + data + "}");
    }
    void Mute(const std::string& event) {
        sockets().socket->Emit("mute", R"({"events":[")" + event + R"("]})");
    }
    // The events the server received with that name, as their data.
    std::vector<std::string> Received(const std::string& name) {
        std::vector<std::string> out;
        // The skipped length is "EVENT " with 6 characters, the name and one space, hence 7 +
        // name.size(); for login that is 12. The space after the name in the prefix keeps longer
        // names that begin the same way from matching.
        for (const std::string& line : peer_->Lines())
            if (line.rfind("EVENT " + name + " ", 0) == 0)
                out.push_back(line.substr(7 + name.size()));
        return out;
    }
    Box WaitForBox() {
        RunUntilReal([&] { return BoxShown(); }, 15s, "the box");
        return {BoxText("Title"), BoxText("Body"), BoxText("Confirm/Text")};
    }
    void Login() {
        Engine::Task<void> login = sockets().Login(SocketManager::LoginModelOfCurrentLogin());
        Await(login, 15s);
    }

    int restarts = 0;
    int port_ = 0;

private:
    std::unique_ptr<PeerProcess> peer_;
    SocketManager* sockets_ = nullptr;
};

TEST_F(SocketManagerTest, InitAnswersFalseForNoHostAndForAHostThatNeverAnswers) {
    Engine::Task<bool> noHost = sockets().Init("", port_, 60, 5);
    // An empty host is refused inside the call itself; no frame has to run before the answer is
    // there.
    ASSERT_TRUE(noHost.IsCompleted());
    EXPECT_FALSE(noHost.Result());

    // Nothing listens on port 1: after ten seconds of real time the client is closed.
    Engine::Task<bool> unreachable = sockets().Init("127.0.0.1", 1, 60, 5);
    const double started = clock().Now();
    EXPECT_FALSE(Await(unreachable, 15s));
    // The answer must not come before the limit, so an early refusal by the network does not end
    // the attempt.
    EXPECT_GE(clock().Now() - started, SocketManager::ConnectTimeOutSeconds);
    EXPECT_FALSE(sockets().IsConnect());
    EXPECT_EQ(sockets().uiDisconnectState, 0);

    // The same manager has to connect normally after two failed attempts.
    EXPECT_TRUE(Init());
    EXPECT_TRUE(sockets().IsReady());
    EXPECT_EQ(sockets().uiDisconnectState, 1);
}

TEST_F(SocketManagerTest, LoginAndLogoutTakeConsecutiveIdsAndCompleteOnTheirReplies) {
    // Not ready: nothing is sent and no id is taken.
    Engine::Task<void> early = sockets().Login(SocketManager::LoginModelOfCurrentLogin());
    EXPECT_TRUE(early.IsCompleted());
    ASSERT_TRUE(Init());
    Login();
    Engine::Task<void> logout = sockets().Logout({});
    Await(logout, 15s);
    Login();
    // Login, logout and login share one counter and get 0, 1 and 2. Had the early login taken an
    // id, this list would begin with 1.
    EXPECT_EQ(Received("login"),
              (std::vector<std::string>{
                  R"({"checkId":0,"uid":"u-42","deviceId":"dev-7","serverId":2,"versionId":"v0.37.1"})",
                  R"({"checkId":2,"uid":"u-42","deviceId":"dev-7","serverId":2,"versionId":"v0.37.1"})"}));
    EXPECT_EQ(Received("logout"), std::vector<std::string>{R"({"checkId":1})"});
    // Each reply removes its waiting entry, so nothing remains once all three are answered.
    EXPECT_TRUE(sockets().callBackActions.empty());
    EXPECT_EQ(sockets().checkId, 3);
}

TEST_F(SocketManagerTest, RepliesMatchByIdInOneTableAndASilentServerTimesOut) {
    ASSERT_TRUE(Init());
    // Keeps the server from answering logins by itself, so that the only replies are those the
    // test sends through Say.
    Mute("login");
    // The login may go out only after the server has taken the mute, or it could still be
    // answered.
    RunUntilReal([&] { return !Received("mute").empty(); }, 10s, "the mute");
    Engine::Task<void> login = sockets().Login(SocketManager::LoginModelOfCurrentLogin());
    Say("login", R"({"checkId":99})");  // nobody waits for 99
    Say("login", R"("not a reply")");
    // Waits for both orders to reach the server, and then for some frames so that the replies can
    // come back; only after that does an unfinished login prove anything.
    RunUntilReal([&] { return Received("say").size() == 2; }, 10s, "the stray replies");
    RunFrames(10);
    EXPECT_FALSE(login.IsCompleted());
    // The login took id 0. Waiting calls are found by id alone, so a logout reply with that id
    // completes it.
    Say("logout", R"({"checkId":0})");  // the other kind with the waiting id
    Await(login, 15s);
    EXPECT_TRUE(log().Contains("dropped a \"login\" reply"));

    // No reply at all: the login fails after ten seconds of real time.
    Engine::Task<void> silent = sockets().Login(SocketManager::LoginModelOfCurrentLogin());
    // The server is still muted from above, so this login can end only through its own time limit.
    RunUntilReal([&] { return silent.IsCompleted(); }, 15s, "the time-out");
    try {
        silent.Result();
        ADD_FAILURE() << "a login without a reply succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The realtime server did not answer \"login\" within 10 seconds");
    }
    // A login that timed out must also take its entry out of the table.
    EXPECT_TRUE(sockets().callBackActions.empty());
}

TEST_F(SocketManagerTest, ForcedDisconnectShowsItsReasonThenRestartsIntoTheStartScreen) {
    struct Case {
        int type;
        Box box;
    };
    // Types 0 to 2 have texts of their own. Type 7 stands for a number without one and gets the
    // general disconnect text.
    const Case cases[] = {
        {0, {"STRING_MAINTAIN_TITLE", "STRING_MAINTAIN_DESCRIPTION", "STRING_OK"}},
        {1, {"STRING_FORCE_UPDATE_TITLE", "STRING_FORCE_UPDATE_DESCRIPTION", "STRING_OK"}},
        {2, {"STRING_FORCE_LOG_OUT_TITLE", "STRING_FORCE_LOG_OUT_DESCRIPTION", "STRING_OK"}},
        {7, {"Alert", "You have been disconnect to the game. Please login again.", "STRING_OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Every round ends with the connection closed, so each case needs a new one.
        ASSERT_TRUE(Init());
        // A speed other than the usual 1, so the check for 2 after the restart tells restoring the
        // old value from resetting it.
        Rpg::Utils::Utilities::SetTimeScaleGamePlay(2);
        const int before = restarts;
        Say("forceDisconnect", R"({"checkId":0,"disconnectType":)" + std::to_string(c.type) + "}");
        EXPECT_EQ(WaitForBox(), c.box);
        EXPECT_EQ(world().time().timeScale, 0);
        EXPECT_TRUE(manager().IsBlockTouch());
        // The watch is off as soon as the box is up; otherwise the close that follows would be
        // taken for a lost connection.
        EXPECT_EQ(sockets().uiDisconnectState, 0);
        // The connection closes while the box is still waiting; the press is needed only for the
        // restart.
        RunUntilReal([&] { return !sockets().IsConnect(); }, 10s, "the close");
        EXPECT_EQ(restarts, before) << "no restart before the press";
        EXPECT_TRUE(PressBox());
        // The count rises at the start of the restart, so the lifted touch block is awaited as
        // well.
        RunUntilReal([&] { return restarts > before && !manager().IsBlockTouch(); }, 10s, "the restart");
        RunFrames(2);
        EXPECT_NE(world().GetSceneByName("s_start"), nullptr);
        EXPECT_EQ(world().time().timeScale, 2);
        EXPECT_FALSE(log().Contains("have been disconnect")) << "no loss box on the way";
    }
    EXPECT_EQ(restarts, 4);
}

TEST_F(SocketManagerTest, ForcedDisconnectWhoseTeardownFailsStillLoadsTheStartScreen) {
    seams().restartGame = [this]() -> Engine::Task<void> {
        ++restarts;
        throw std::runtime_error("teardown broke");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call directly instead of being kept in the returned task.
        co_return;
    };
    ASSERT_TRUE(Init());
    Say("forceDisconnect", R"({"checkId":0,"disconnectType":2})");
    WaitForBox();
    EXPECT_TRUE(PressBox());
    RunUntilReal([&] { return restarts == 1 && !manager().IsBlockTouch(); }, 10s, "the restart");
    RunFrames(2);
    EXPECT_NE(world().GetSceneByName("s_start"), nullptr);
    EXPECT_TRUE(log().Contains("the restart's teardown failed: teardown broke"));

    // The next forced disconnect is obeyed again.
    ASSERT_TRUE(Init());
    // The seam still throws, so this also shows that a failed teardown does not leave the manager
    // stuck in its first disconnect.
    Say("forceDisconnect", R"({"checkId":0,"disconnectType":2})");
    WaitForBox();
    EXPECT_TRUE(PressBox());
    RunUntilReal([&] { return restarts == 2 && !manager().IsBlockTouch(); }, 10s, "the second restart");
}

TEST_F(SocketManagerTest, MisshapenForcedDisconnectIsDroppedWithALogLine) {
    ASSERT_TRUE(Init());
    // One message is a string instead of an object, the other has a word where the type's number
    // belongs. Each has to give its own warning, which is why two are awaited below.
    Say("forceDisconnect", R"("maintenance")");
    Say("forceDisconnect", R"({"disconnectType":"soon"})");
    RunUntilReal([&] { return log().Count(Engine::LogLevel::Warning) >= 2; }, 10s, "the log lines");
    // Gives a wrongly raised box a few frames to appear before its absence is checked.
    RunFrames(5);
    EXPECT_TRUE(log().Contains("dropped a \"forceDisconnect\""));
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(sockets().IsReady());
    EXPECT_EQ(sockets().uiDisconnectState, 1);
}

TEST_F(SocketManagerTest, ConnectionThatComesBackIsWatchedAgainAndThePlayerLogsInAgain) {
    // A long reconnect wait: the client notices the drop and reconnects in its own (real) time.
    ASSERT_TRUE(Init(600));
    // The first login, with id 0; the logins that follow a reconnect are counted from here.
    Login();
    // The second round shows that the watch was really set up again after the first loss.
    for (int loss = 1; loss <= 2; ++loss) {
        SCOPED_TRACE(loss);
        sockets().socket->Emit("kick");
        RunUntilReal([&] { return sockets().uiDisconnectState == 2; }, 10s, "the loss");
        EXPECT_EQ(world().time().timeScale, 0);
        EXPECT_TRUE(manager().IsBlockTouch());
        // One login at the start and one per loss: two after the first, three after the second.
        // The test sends none of the later ones itself.
        RunUntilReal([&] { return Received("login").size() == static_cast<size_t>(loss + 1); }, 15s,
                     "the login on the new connection");
        EXPECT_EQ(sockets().uiDisconnectState, 1) << "watched again";
        EXPECT_EQ(world().time().timeScale, 1);
        EXPECT_FALSE(manager().IsBlockTouch());
        // The counter runs on across connections, so the login after loss 1 carries id 1 and the
        // one after loss 2 carries id 2.
        EXPECT_EQ(Received("login").back(),
                  R"({"checkId":)" + std::to_string(loss) +
                      R"(,"uid":"u-42","deviceId":"dev-7","serverId":2,"versionId":"v0.37.1"})");
    }
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(BoxShown());
}

TEST_F(SocketManagerTest, ConnectionThatStaysLostShowsTheBoxThenRestarts) {
    // A short reconnect wait, and the server is then taken away for good, so the wait has to run
    // out and the box has to come.
    ASSERT_TRUE(Init(1));
    StopPeer();
    EXPECT_EQ(WaitForBox(),
              (Box{"Alert", "You have been disconnect to the game. Please login again.", "Ok"}));
    EXPECT_EQ(world().time().timeScale, 0);
    // The game is already paused, but the restart waits for the player's press.
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(PressBox());
    // All three have to hold together: the teardown was called, the loss is no longer pending and
    // touches are accepted again.
    RunUntilReal(
        [&] { return restarts == 1 && sockets().uiDisconnectState == 0 && !manager().IsBlockTouch(); }, 10s,
        "the restart");
    RunFrames(2);
    EXPECT_NE(world().GetSceneByName("s_start"), nullptr);
    EXPECT_EQ(world().time().timeScale, 1);
}

}  // namespace
}  // namespace Brennic::External::InternalSocket
