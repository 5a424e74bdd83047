/*
 * Runs the start screen in a simulated world with real scenes, preferences and log, where only the
 * sign-in platform is scripted. Tests load the scene, let its own sequence stop for want of a
 * server manager, then call the screen's progress, bar and login methods directly and read the
 * result from its texts and fields. The first-scene test instead boots the world and watches the
 * handover. Preferences outlive a scene load, so a test that loops over loads sets the ones it
 * depends on at the top of each pass.
 */
#include "ui/startup/StartScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "framework/scenes/Global.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/ui/OverlayMessageBox.h"
#include "platform/core/Transform.h"
#include "platform/device/PlayGamesPlatform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerPrefKeys.h"
#include "tests/support/WorldTest.h"
#include "ui/startup/LoginPanel.h"
#include "ui/startup/StartupResources.h"

namespace Brennic::Game {
namespace {

using Global = Constant::Global;

// A sign-in service whose authentications answer on a later frame with the next outcome: a code, ""
// for a refused one, or a failure of the service itself.
class ScriptedSignIn final : public Engine::Social::IPlayGamesPlatform {
public:
    std::deque<std::string> outcomes;  // "throw" fails the authentication outright
    int signOuts = 0;
    std::string code;

    void InitializeInstance(const Engine::Social::PlayGamesClientConfiguration&) override {}
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    // Uses up one outcome for each call, so a test must queue one before every tap that reaches
    // it. The code is stored before the callback is posted, so a caller that asks for it inside
    // the callback gets the new one. The "throw" outcome leaves the earlier code in place and
    // posts nothing.
    void Authenticate(std::function<void(bool)> callback) override {
        const std::string outcome = outcomes.front();
        outcomes.pop_front();
        if (outcome == "throw")
            throw std::runtime_error("the sign-in service broke");
        code = outcome;
        // Captures copies because the locals are gone when the world runs this. The empty outcome
        // becomes false, and any other text becomes true.
        Engine::World::Current().Post([callback, outcome] { callback(!outcome.empty()); });
    }
    std::string GetServerAuthCode() override { return code; }
    // Unlike Authenticate, answers inside the call.
    void GetAnotherServerAuthCode(bool, std::function<void(std::string)> callback) override {
        callback(code);
    }
    void SignOut() override { ++signOuts; }
};

// The start screen in a world with the framework's resources and an event system; the message box
// and the server manager only where a test makes them.
class StartSceneTest : public Engine::Testing::WorldTest {
protected:
    StartSceneTest() {
        Ui::RegisterFrameworkResources(world());
        RegisterStartupResources(world());
        Engine::GameObject& events = world().CreateObject("EventSystem");
        events.AddComponent<Engine::UI::EventSystem>();
        // LoadStart replaces the scene, and the taps after it still need this event system, so it
        // is kept across loads.
        world().DontDestroyOnLoad(events);
        // The member is declared further down but is already built here, since member initializers
        // run before the constructor's body.
        world().Get<Engine::Social::PlayGamesService>().SetPlatform(signIn);
        RunFrames(1);
    }

    // Loads "s_start" anew and lets it start. Without a server manager its sequence fails at once;
    // without a message box to show that it stops there, which leaves the screen to the test.
    void LoadStart() {
        const Engine::AsyncOperation load = world().LoadSceneAsync(Global::SceneName::StartLoading);
        RunUntil([&] { return load.isDone(); }, 5, "s_start");
        // Looked up after each load, because a load brings a new screen; a reference taken from
        // screen() before another LoadStart must not be used after it.
        screen_ = world().FindObjectOfType<StartScene>();
        RunFrames(1);
    }
    void MakeBox() {
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        RunFrames(1);
    }
    void MakeServerManager() {
        world().CreateObject("ServerManager").AddComponent<Server::ServerManager>();
        RunFrames(1);
    }
    StartScene& screen() { return *screen_; }
    // The argument includes inactive objects: the tests also look at the panel while it is closed.
    LoginPanel& panel() { return *world().FindObjectOfType<LoginPanel>(true); }
    std::string Text(const char* path) {
        return FindByPath(std::string("StartScene/") + path)->GetComponent<Engine::UI::Text>()->text;
    }
    std::string BoxText(const char* part) {
        return FindByPath(std::string("OverlayMessageBox/Box/Panel/") + part)
            ->GetComponent<Engine::UI::Text>()
            ->text;
    }
    bool BoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }
    // The bar is 600 wide when full, so 75 percent reads as 450.
    float FillWidth() { return screen().loadingImage->sizeDelta.x; }

    std::shared_ptr<ScriptedSignIn> signIn = std::make_shared<ScriptedSignIn>();

private:
    StartScene* screen_ = nullptr;
};

TEST_F(StartSceneTest, TheFirstSceneHandsOverToTheStartScreenOnItsSecondFrame) {
    world().Boot(Global::SceneName::InitGame);
    RunUntil([&] { return world().GetSceneByName(Global::SceneName::InitGame) != nullptr; }, 5, "s_init");
    // Once the first scene is found, one frame passes with no start screen yet; the next frame
    // brings it in and removes the first scene.
    RunFrames(1);
    EXPECT_EQ(world().GetSceneByName(Global::SceneName::StartLoading), nullptr);
    RunFrames(1);
    EXPECT_NE(world().GetSceneByName(Global::SceneName::StartLoading), nullptr);
    EXPECT_EQ(world().GetSceneByName(Global::SceneName::InitGame), nullptr);
    EXPECT_NE(Ui::OverlayMessageBox::Instance(), nullptr) << "the first scene puts up the persistent box";
}

TEST_F(StartSceneTest, TheScreenShowsTheVersionAndTheLastLoggedInUser) {
    // An empty stored id must leave the line blank, without a bare "ID: " in front of nothing.
    for (const auto& [stored, shown] : {std::pair{"", ""}, std::pair{"u-42", "ID: u-42"}}) {
        SCOPED_TRACE(stored);
        world().preferences().SetString(Server::ServerPrefKeys::LoginUserId, stored);
        LoadStart();
        EXPECT_EQ(Text("VersionText"), "v0.37.1.1992");
        EXPECT_EQ(Text("LastLoginIdText"), shown);
    }
}

TEST_F(StartSceneTest, TheBarClimbsOnePointPerFrameTowardsTheDownloadsReport) {
    LoadStart();
    struct Report {
        int count;
        int total;
        const char* line;  // the status line afterwards
        int target;        // percentLoad afterwards
    };
    // The target is the whole percentage, cut down and held within 0 to 100: 1 of 3 gives 33, 7 of
    // 4 would be 175 and gives 100, -1 of 4 gives 0. The line prints the counts as reported,
    // without those limits. A total of 0 stands for the configuration and gives target 0. A
    // negative total changes nothing, so its row repeats the values of the row before it and the
    // order of the rows matters.
    const Report reports[] = {
        {3, 0, "Download Config", 0}, {1, 4, "Download 1/4", 25},  {1, 3, "Download 1/3", 33},
        {0, -2, "Download 1/3", 33},  {7, 4, "Download 7/4", 100}, {-1, 4, "Download -1/4", 0},
    };
    for (const Report& r : reports) {
        screen().OnDownloadProgress(r.count, r.total);
        EXPECT_EQ(Text("LoadingText"), r.line) << r.count << "/" << r.total;
        EXPECT_EQ(screen().percentLoad, r.target) << r.count << "/" << r.total;
    }

    screen().OnDownloadProgress(3, 4);
    // The target is 3 * 100 / 4 = 75. Each direct call is one step, and the last five of the 80
    // show that the bar stops at its target.
    for (int frame = 1; frame <= 80; ++frame) {
        screen().UpdateLoadingBar();
        EXPECT_EQ(screen().viewPercentLoad, std::min(frame, 75));
    }
    EXPECT_FLOAT_EQ(FillWidth(), 600 * 0.75f);
    EXPECT_EQ(Text("LoadingText"), "Download 3/4") << "the sequence owns the line until loading state 1";

    // From the configuration on: the bar's own percentage line, and a drop to 0 climbing again.
    screen().loadingState = 1;
    screen().viewPercentLoad = 0;
    screen().percentLoad = 20;
    // After this first call the line and the width still read 0. The 30 calls that follow are ten
    // more than the climb to 20 needs.
    screen().UpdateLoadingBar();
    EXPECT_EQ(Text("LoadingText"), "Loading 0%");
    EXPECT_FLOAT_EQ(FillWidth(), 0);
    for (int frame = 0; frame < 30; ++frame)
        screen().UpdateLoadingBar();
    EXPECT_EQ(screen().viewPercentLoad, 20);
    EXPECT_EQ(Text("LoadingText"), "Loading 20%");
}

TEST_F(StartSceneTest, AFailureShowsTheErrorBoxAndTheTapRunsTheSequenceAgainFromItsFirstStep) {
    MakeBox();
    LoadStart();  // no server manager: the first step fails
    RunUntil([&] { return BoxShown(); }, 5, "the error box");
    EXPECT_EQ(BoxText("Title"), "Error");
    EXPECT_EQ(BoxText("Body"), "there is no server manager");
    EXPECT_EQ(BoxText("Confirm/Text"), "Ok");
    EXPECT_TRUE(log().Contains("start: the start-up sequence failed: there is no server manager"));

    // As after a failure past the configuration: the bar keeps what it showed.
    screen().loadingState = 1;
    screen().viewPercentLoad = 37;
    screen().percentLoad = 37;
    RunFrames(30);
    EXPECT_TRUE(BoxShown()) << "no time-out: only the tap goes on";
    // While the box waits for its tap the sequence still counts as running, so this call only
    // logs.
    screen().InitData();
    EXPECT_TRUE(log().Contains("start: the start-up sequence already runs")) << "one sequence at a time";
    RunFrames(2);
    const auto lines = log().Lines();
    // A second sequence started by InitData would have failed at the same step and logged another
    // line, so a count of one shows that none was started.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("sequence failed") != std::string::npos; }),
              1);
    EXPECT_TRUE(Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")));
    RunFrames(2);
    EXPECT_TRUE(log().Contains("start: the start-up sequence runs again"));
    EXPECT_TRUE(BoxShown()) << "the second run fails the same way";
    // The new run puts the target back to 0 while the shown value stays at 37, so the player does
    // not see the bar fall.
    EXPECT_EQ(screen().percentLoad, 0);
    EXPECT_EQ(screen().viewPercentLoad, 37);
    EXPECT_EQ(Text("LoadingText"), "Loading 37%");
}

TEST_F(StartSceneTest, TheFirstLoginPanelTakesGuestOrASuccessfulSignInAndWaitsOnAFailedOne) {
    struct Case {
        std::vector<std::string>
            signIns;  // outcomes of the Google taps, in turn; then guest if none succeeds
        int loginType;
        bool googleMarked;
    };
    // Login type 3 is the guest's and 1 is the successful sign-in's. The last row fails twice,
    // once by an exception and once by a refusal, and then falls back to guest.
    const Case cases[] = {
        {{}, 3, false},
        {{"code-1"}, 1, true},
        {{"", "code-2"}, 1, true},
        {{"throw", ""}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signIns.size());
        // These three are reset because the pass before has written them: with SkipLogin still 1,
        // CheckLogin would complete without opening the panel. The login type starts at 4, which
        // neither choice stores, so a 4 after a failed sign-in proves that nothing was written.
        world().preferences().SetInt(Global::PlayerPrefKeys::SkipLogin, 0);
        world().preferences().SetInt(Global::PlayerPrefKeys::LoginType, 4);
        world().preferences().SetString("GoogleId", "");
        LoadStart();
        // Made after the load, so on the first pass the screen's own sequence has already failed
        // and does not compete with the CheckLogin call below.
        if (!Server::ServerManager::Instance())
            MakeServerManager();
        // Cleared after the load, so the count of one below belongs to this opening of the panel.
        signIn->signOuts = 0;
        signIn->outcomes.assign(c.signIns.begin(), c.signIns.end());
        Engine::Task<void> checked = screen().CheckLogin();
        RunFrames(1);
        ASSERT_TRUE(panel().gameObject().activeSelf());
        EXPECT_EQ(signIn->signOuts, 1) << "opening signs out of an earlier sign-in";
        bool chosen = false;
        for (const std::string& outcome : c.signIns) {
            SCOPED_TRACE(outcome);
            ASSERT_TRUE(Engine::UI::Tap(*FindByPath("StartScene/LoginPanel/GoogleButton")));
            // A "throw" fails inside the tap itself, so there is no waiting state left to look at;
            // the other outcomes arrive in a later frame, with the blocker up until then.
            if (outcome != "throw") {
                EXPECT_TRUE(panel().blockRaycaster->activeSelf());
                EXPECT_FALSE(Engine::UI::Tap(*FindByPath("StartScene/LoginPanel/GuestButton")))
                    << "the blocker covers the panel while the sign-in runs";
            }
            RunFrames(3);
            EXPECT_FALSE(panel().blockRaycaster->activeSelf());
            chosen = !outcome.empty() && outcome != "throw";
            if (!chosen) {
                EXPECT_TRUE(panel().gameObject().activeSelf());
                EXPECT_TRUE(log().Contains("Login GG failed"));
                EXPECT_EQ(world().preferences().GetInt(Global::PlayerPrefKeys::LoginType), 4);
            }
        }
        if (!chosen) {
            ASSERT_TRUE(Engine::UI::Tap(*FindByPath("StartScene/LoginPanel/GuestButton")));
            EXPECT_FALSE(panel().isWaitingResult) << "guest closes the panel in the same frame";
        }
        RunUntil([&] { return checked.IsCompleted(); }, 5, "the choice");
        checked.Result();
        EXPECT_FALSE(panel().gameObject().activeSelf());
        EXPECT_EQ(world().preferences().GetInt(Global::PlayerPrefKeys::LoginType), c.loginType);
        EXPECT_EQ(!world().preferences().GetString("GoogleId").empty(), c.googleMarked);
        EXPECT_EQ(world().preferences().GetInt(Global::PlayerPrefKeys::SkipLogin), 1);

        // Once chosen, later starts skip the panel.
        Engine::Task<void> again = screen().CheckLogin();
        // Checked without running a frame: the stored SkipLogin makes the call finish before it
        // returns.
        EXPECT_TRUE(again.IsCompleted());
        EXPECT_FALSE(panel().gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace Brennic::Game
