/*
 * Plays the account screens end to end against local servers, so that renames, avatars, server
 * switches and log-outs are judged by a real reply and not by a scripted one. Setup has a fixed
 * order: the servers start, the portal is read, the socket object is made, the realtime connection
 * opens and the player logs in. Tests tap through the screens, wait in real time, and then compare
 * the client's state with the requests and lines the servers recorded. A further login loads the
 * player again, which tells a change kept by the server from one made only in the client.
 */
#include <gtest/gtest.h>

#include "net/socketio/NativeSocketIO.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "server/manager/DeploymentSettings.h"
#include "server/realtime/SocketManager.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/server/manager/DevServer.h"
#include "tests/support/LocalServers.h"
#include "tests/ui/account/AccountTest.h"
#include "ui/account/PopupSwitchServerScene.h"

namespace Brennic::Ui::Account::Testing {
namespace {

// The account screens against the local servers (tools/devserver): the portal, the realtime
// connection and the login of a new player "u-1", whose document the game server keeps and checks.
class AccountRoadTest : public Brennic::Testing::WithLocalServers<AccountTest> {
protected:
    void SetUp() override {
        StartServers();
        // Without servers the setup ends before the socket object exists, which is why the
        // teardown checks for a missing instance.
        if (!ServersUp())
            return;
        ReadPortal();
        Engine::GameObject& socket = world().CreateObject("SocketManager");
        // Switching servers and logging out load another scene; the socket object has to outlive
        // that, so that the logout and the close can finish.
        world().DontDestroyOnLoad(socket);
        socket.AddComponent<SkeinSocketIO::SocketIO::NativeSocketIO>();
        socket.AddComponent<External::InternalSocket::SocketManager>();
        Await(server().InitSocket(), "the realtime connection");
        Login();
    }
    void TearDown() override {
        if (auto* socket = External::InternalSocket::SocketManager::Instance())
            Await(socket->CloseAsync(), "the realtime close");
    }
    // Keeps frames running while the task is pending, for up to 15 seconds of real time, and names
    // the awaited step in the failure message.
    template <class T>
    T Await(Engine::Task<T>&& task, const char* what) {
        EXPECT_TRUE(RunUntilReal([&] { return task.IsCompleted(); }, std::chrono::seconds(15), what));
        if constexpr (std::is_void_v<T>)
            task.Result();
        else
            return task.Result();
    }
    // Returns right after the tap, without waiting for the reply. Callers wait on renameTime,
    // which goes up by one with each accepted rename.
    void Rename(const std::string& name) {
        Tap("s_profile/Canvas/ChangeNameButton");
        Widget("s_profile/Canvas/NamePanel/Input")
            .GetComponent<Engine::UI::InputField>()
            ->SetTextWithoutNotify(name);
        Tap("s_profile/Canvas/NamePanel/ConfirmButton");
    }
    PopupSwitchServerScene& serverPopup() {
        return *dynamic_cast<PopupSwitchServerScene*>(screens().RegisteredController("s_popupSwitchServer"));
    }
    void ChooseServer(int row) {
        OpenView(Global::SceneName::Setting);
        Tap("s_setting/Canvas/ServerButton");
        // The order of the conditions matters: serverPopup() dereferences its lookup, so the
        // screen manager and the registered popup are checked first.
        ASSERT_TRUE(RunUntilReal([&] {
            return Screens::Instance() && screens().RegisteredController("s_popupSwitchServer") &&
                   serverPopup().serverState == 0;
        }));
        ASSERT_TRUE(ShownAt("s_popupSwitchServer/Canvas/Box/List/Server" + std::to_string(row)));
        Tap("s_popupSwitchServer/Canvas/Box/List/Server" + std::to_string(row) + "/SelectButton");
    }
};

TEST_F(AccountRoadTest, TheServerChargesRenamesAfterTheFirstAndTakesConfiguredAvatars) {
    OpenView(Global::SceneName::Profile);
    Rename("Aldric");
    ASSERT_TRUE(RunUntilReal([&] { return player().mainCharacter.renameTime == 1; }));
    EXPECT_EQ(player().mainCharacter.nickName, "Aldric");
    Set("inventory.items.CUR2", "250");
    // The balance was changed outside the client, so a login must bring in the 250 before the paid
    // rename.
    Login();
    Rename("Brannoc");
    ASSERT_TRUE(RunUntilReal([&] { return player().mainCharacter.renameTime == 2; }));
    // The second rename costs 200, taking 250 down to 50.
    EXPECT_EQ(player().inventory.items["CUR2"], 50);
    EXPECT_EQ(TextAt("s_profile/Canvas/Name"), "Brannoc");

    Tap("s_profile/Canvas/ChangeAvatarButton");
    RunFrames(2);
    Widget("s_profile/Canvas/AvatarPanel/Avatars/CHAR_LH01")
        .GetComponent<Engine::UI::Toggle>()
        ->SetIsOn(true);
    Tap("s_profile/Canvas/AvatarPanel/ConfirmButton");
    ASSERT_TRUE(RunUntilReal([&] { return Requests("POST /user/change.avatar") == 1; }));
    Settle();
    EXPECT_FALSE(ErrorBoxShown());
    // The avatar is checked after a new login, so the value comes from the server's document and
    // not from the client's own change.
    Login();
    EXPECT_EQ(player().mainCharacter.avatarId, "CHAR_LH01");
    EXPECT_EQ(player().mainCharacter.nickName, "Brannoc");
}

TEST_F(AccountRoadTest, AServerSwitchLogsOutOfTheRealtimeServerAndTheNextLoginSwitches) {
    ChooseServer(1);
    ASSERT_TRUE(RunUntilReal([&] { return !scenesLoaded.empty(); }));
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"s_loading"});
    EXPECT_EQ(servers->Lines({"RT logout fields"}), std::vector<std::string>{"RT logout fields checkId"});
    // The loading screen's login.
    Login();
    // The tap only notes the choice; the request to switch goes out with the login that follows,
    // once.
    EXPECT_EQ(Requests("POST /user/switch.server"), 1u);
    EXPECT_EQ(player().serverId, 1);
    // Back at -1, the noted choice is used up, so a later login does not switch again.
    EXPECT_EQ(server().currentServerId, -1);
    // The switch ended the login's token: the client goes on with the one the switch gave.
    const auto accounts = Await(server().ServerInfo({}), "the account list");
    EXPECT_EQ(accounts.errorMessage, "");
    ASSERT_EQ(accounts.lstUserInfo.size(), 1u);
    EXPECT_EQ(accounts.lstUserInfo[0].serverId, 1);
    // A request sent with the ended token would have left a 401 line here.
    EXPECT_EQ(servers->Count("401 "), 0u);
}

TEST_F(AccountRoadTest, ASilentRealtimeServerHoldsTheSwitchOnlyAFewSeconds) {
    ASSERT_EQ(servers->Control("realtime-silent logout"), "OK realtime-silent logout");
    ChooseServer(2);
    // The start is read after the tap has returned, so a little of the wait may already be over;
    // the lower bound allows 0.1 s for that.
    const double chosen = clock().Now();
    ASSERT_TRUE(RunUntilReal([&] { return !scenesLoaded.empty(); }, std::chrono::seconds(15)));
    const double waited = clock().Now() - chosen;
    EXPECT_GE(waited, PopupSwitchServerScene::LogoutWaitSeconds - 0.1);
    // The popup has to give up by its own limit, before the socket's longer reply timeout would
    // end the wait for it.
    EXPECT_LT(waited, External::InternalSocket::SocketManager::ReplyTimeOutSeconds);
    EXPECT_FALSE(server().IsBlockTouch());
}

TEST_F(AccountRoadTest, ALogOutClosesTheRealtimeConnectionAndStartsOver) {
    // Set to 1 beforehand so that the reset is visible. The fallback of -1 below tells a stored 0
    // from a key that was removed.
    world().preferences().SetInt("IsFirstLoginDone", 1);
    OpenView(Global::SceneName::Setting);
    Tap("s_setting/Canvas/LogOutButton");
    ASSERT_TRUE(RunUntil([&] { return MessageShown() == "[STRING_CONFIRM_LOG_OUT]"; }));
    AnswerMessage(true);
    ASSERT_TRUE(RunUntilReal([&] { return !scenesLoaded.empty(); }));
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"s_start"});
    // The server records the disconnect in its own time, so it gets a separate wait after the
    // scene has loaded.
    ASSERT_TRUE(RunUntilReal([&] { return servers->Count("RT disconnected") == 1; }));
    // Logging out just closes the connection, whereas a server switch sends a realtime logout
    // first.
    EXPECT_EQ(servers->Count("RT logout"), 0u);
    EXPECT_EQ(world().preferences().GetInt("IsFirstLoginDone", -1), 0);
}

}  // namespace
}  // namespace Brennic::Ui::Account::Testing
