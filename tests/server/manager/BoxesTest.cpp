/*
 * Checks the server manager's error box, retry box and touch blocker through what a player would
 * see and through the hooks called on the way. An error box picks its text from the codes and the
 * message and waits for a press. If the login has ended it then closes the connection, restarts
 * the game and loads the start scene. The blocker counts its holders and becomes visible only
 * after a second of real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/LoadingManager.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/Scene.h"
#include "platform/core/TaskCompletionSource.h"
#include "platform/core/Time.h"
#include "tests/server/manager/ManagerTest.h"

namespace Brennic::Server::Testing {
namespace {

using Game::LoadingManager;

class BoxesTest : public ManagerTest {
protected:
    // The scenes are empty, since only their being loaded matters. The frame lets the new objects
    // start before a test uses them.
    BoxesTest() {
        world().CreateObject("[General] Loading Manager").AddComponent<LoadingManager>();
        world().RegisterScene("s_start", [] {});
        world().RegisterScene("s_other", [] {});
        RunFrames(1);
    }

    // Runs the error box to its press and then to its end; returns the steps seen on the way.
    std::vector<std::string> RunErrorBox(int httpCode, int errorCode, const std::string& message) {
        std::vector<std::string> steps;
        // The hooks write to the local steps and so serve this call only; each call installs new
        // ones. They also note whether touches are blocked at that moment.
        seams().closeRealtimeConnection = [&]() -> Engine::Task<void> {
            steps.push_back(std::string("close") + (manager().IsBlockTouch() ? " blocked" : ""));
            co_return;
        };
        seams().restartGame = [&]() -> Engine::Task<void> {
            steps.push_back(std::string("restart") + (manager().IsBlockTouch() ? " blocked" : ""));
            // Makes the teardown last beyond one frame instead of ending at once.
            co_await Engine::NextFrame();
        };
        Engine::Task<void> box = manager().ShowErrorBox(httpCode, errorCode, message);
        RunFrames(2);
        EXPECT_TRUE(BoxShown());
        // Read while the box is up, for the tests to compare after it has closed.
        shownBody = BoxText("Body");
        EXPECT_TRUE(steps.empty()) << "nothing happens before the press";
        EXPECT_TRUE(PressBox());
        RunUntil([&] { return box.IsCompleted(); }, 30, "the error box");
        // Throws here if the box's task ended with an exception.
        box.Result();
        // Only a restart calls the hooks, so a box that merely closes returns an empty list.
        // Otherwise the last step tells whether the start scene is there and touches are still
        // blocked.
        if (!steps.empty())
            steps.push_back(std::string("loaded") + (world().GetSceneByName("s_start") ? " s_start" : "") +
                            (manager().IsBlockTouch() ? " blocked" : ""));
        return steps;
    }

    std::string shownBody;
};

// A known error code decides the text whatever the message says; without one the message is shown.
// Status 401 restarts the game, as do the codes that end a login, even with status 200.
TEST_F(BoxesTest, ErrorCodesPickTheTextAndTheEndedLoginsRestart) {
    // Touches are blocked during both hooks and free again once the start scene is loaded, hence
    // no "blocked" in the last step.
    const std::vector<std::string> restart = {"close blocked", "restart blocked", "loaded s_start"};
    struct Case {
        int httpCode;
        int errorCode;
        const char* message;
        const char* body;  // before the texts are loaded: the key itself
        bool restarts;
    };
    const Case cases[] = {
        {400, 4001022, "anything", "STRING_ERR_RECEIPT_ALREADY_USED", false},
        {0, 4001021, "", "STRING_ERR_INVALID_RECEIPT", false},
        {0, 4001340, "", "STRING_ERR_SUBSCRIPTION_ALREADY_TAKEN", false},
        {500, 0, "STRING_SERVER_TEXT", "STRING_SERVER_TEXT", false},
        {401, 0, "STRING_TOKEN_REJECTED", "STRING_TOKEN_REJECTED", true},
        {0, 4000001, "", "STRING_FORCE_LOG_OUT_DESCRIPTION", true},
        // A signed-out or logged-in-elsewhere login is over whatever the status says.
        {0, 401000, "", "STRING_ERR_YOU_HAS_BEEN_SIGNED_OUT", true},
        {200, 401001, "", "STRING_ERR_YOU_HAVE_LOGGED_IN_ANOTHER_DEVICE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.httpCode) + "/" + std::to_string(c.errorCode));
        // A case that restarts leaves SwitchAccount behind, so each one starts from a different
        // value.
        LoadingManager::Instance()->TypeLoading = LoadingManager::LoadingType::StartGame;
        const std::vector<std::string> steps = RunErrorBox(c.httpCode, c.errorCode, c.message);
        EXPECT_EQ(shownBody, c.body);
        EXPECT_EQ(steps, c.restarts ? restart : std::vector<std::string>{});
        EXPECT_EQ(LoadingManager::Instance()->TypeLoading, c.restarts
                                                               ? LoadingManager::LoadingType::SwitchAccount
                                                               : LoadingManager::LoadingType::StartGame);
        EXPECT_FALSE(manager().IsBlockTouch());
        // An assert and not an expect, because the following cases go on using the manager.
        ASSERT_NE(ServerManager::Instance(), nullptr) << "the manager survives the restart";
    }
}

TEST_F(BoxesTest, BoxesUseTheTextsOnceTheyAreLoaded) {
    // Before: the built-in words.
    Engine::Task<void> retry = manager().ShowRetryBox();
    RunFrames(2);
    EXPECT_EQ(BoxText("Title"), "Alert");
    EXPECT_EQ(BoxText("Body"), "Network Error");
    EXPECT_EQ(BoxText("Confirm/Text"), "Retry");
    // Ten seconds at 30 frames a second.
    RunFrames(300);
    EXPECT_FALSE(retry.IsCompleted()) << "no time-out dismisses the retry box";
    PressBox();
    RunUntil([&] { return retry.IsCompleted(); }, 10, "the retry box");

    LocalizationConfig texts = LocalizationConfig::Parse(R"({"LocalizationConfigData": [
        {"key": "STRING_ALERT", "english": "Heads up"}, {"key": "STRING_OK", "english": "Fine"},
        {"key": "STRING_ERR_INVALID_RECEIPT", "english": "That receipt is not valid."}]})");
    Ui::LocalizationManager::Init(&texts);
    // 4001021 leads to the key STRING_ERR_INVALID_RECEIPT, which now has a text; the message plays
    // no part.
    RunErrorBox(0, 4001021, "ignored");
    EXPECT_EQ(shownBody, "That receipt is not valid.");
    EXPECT_EQ(BoxText("Title"), "Heads up");
    EXPECT_EQ(BoxText("Confirm/Text"), "Fine");
    // A server text that is no key, such as a reader's message, shows in angle brackets.
    RunErrorBox(0, 0, "at .items: expected an object");
    // Before the texts are loaded an unknown key shows bare, as in the error code cases above.
    EXPECT_EQ(shownBody, "<at .items: expected an object>");
}

TEST_F(BoxesTest, AFailedTeardownIsLoggedAndTheStartScreenLoadsAllTheSame) {
    // Either restart hook may fail; touches come free and the start screen loads whatever failed.
    for (int failing = 0; failing < 2; ++failing) {
        SCOPED_TRACE(failing);
        // Leaves the start scene first, so finding it later proves that this round loaded it.
        world().LoadSceneAsync("s_other");
        RunFrames(1);
        // The co_return is never reached, but it makes the lambda a coroutine, so the exception
        // travels in the task and is not thrown by the call itself.
        const auto broken = []() -> Engine::Task<void> {
            throw std::runtime_error("teardown broke");
            co_return;
        };
        // The other hook is left empty, so exactly one fails in each round. Spelling out
        // std::function gives both branches a common type.
        seams().closeRealtimeConnection =
            failing == 0 ? std::function<Engine::Task<void>()>(broken) : nullptr;
        seams().restartGame = failing == 1 ? std::function<Engine::Task<void>()>(broken) : nullptr;
        // Otherwise the second round could pass on the line logged by the first.
        log().Clear();
        Engine::Task<void> box = manager().ShowErrorBox(401, 0, "x");
        RunFrames(2);
        PressBox();
        RunUntil([&] { return box.IsCompleted(); }, 30, "the error box");
        // The failure is only logged; it does not come out of the box's task.
        EXPECT_NO_THROW(box.Result());
        EXPECT_FALSE(manager().IsBlockTouch());
        EXPECT_NE(world().GetSceneByName("s_start"), nullptr);
        EXPECT_EQ(LoadingManager::Instance()->TypeLoading, LoadingManager::LoadingType::SwitchAccount);
        EXPECT_TRUE(log().Contains("the restart's teardown failed: teardown broke"));
    }
}

TEST_F(BoxesTest, TouchBlockerCountsItsHoldersAndShowsAfterOneRealSecond) {
    Engine::GameObject& layer = blocker().gameObject();
    // Game time stands still from here, so a blocker that waited in game time would never show.
    world().time().timeScale = 0;  // real time, not game time
    manager().SetBlockTouch(true);
    EXPECT_TRUE(layer.activeSelf());  // touches are caught at once
    EXPECT_EQ(blocker().alpha, 0);
    manager().ShowLoading(true);  // a second holder
    RunFrames(29);                // 29/30 s
    EXPECT_EQ(blocker().alpha, 0);
    // 31 frames in all, or 31/30 s, just past the second.
    RunFrames(2);
    EXPECT_EQ(blocker().alpha, 1);

    manager().SetBlockTouch(false);  // the first holder lets go: still blocked for the other
    EXPECT_TRUE(manager().IsBlockTouch());
    EXPECT_TRUE(layer.activeSelf());
    // The coroutine is kept for as long as someone holds the blocker.
    EXPECT_TRUE(manager().blockTouchCoroutine);
    // The last holder lets go: layer, alpha and coroutine are all reset at once.
    manager().ShowLoading(false);
    EXPECT_FALSE(manager().IsBlockTouch());
    EXPECT_FALSE(layer.activeSelf());
    EXPECT_EQ(blocker().alpha, 0);
    EXPECT_FALSE(manager().blockTouchCoroutine);
    manager().SetBlockTouch(false);  // an extra release changes nothing
    EXPECT_FALSE(manager().IsBlockTouch());

    // A short block is never seen.
    manager().SetBlockTouch(true);
    RunFrames(20);
    manager().SetBlockTouch(false);
    // With the 20 frames before the release this makes two seconds, so a wait that had not been
    // stopped would have shown the layer by now.
    RunFrames(40);
    EXPECT_EQ(blocker().alpha, 0);
    EXPECT_FALSE(layer.activeSelf());
}

}  // namespace
}  // namespace Brennic::Server::Testing
