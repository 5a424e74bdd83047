/*
 * Plays the intro in a simulated world and checks, at chosen frames, which still is active, how
 * opaque the cover is and when the task returned by the opening completes. The fixture registers
 * the startup resources and opens the idle tab, each test opens the intro through the view
 * manager, and the helpers read the registered controller. The frame counts take 30 frames for a
 * second, so a change to a step or fade length moves the frames asserted here.
 */
#include "ui/startup/CinematicIntroScene.h"

#include <gtest/gtest.h>

#include "framework/scenes/Global.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "tests/framework/scenes/ScreenTest.h"
#include "ui/startup/StartupResources.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::MainMenu {
namespace {

constexpr const char* kIntro = "s_cinematicIntro";

// The intro as the loading screen opens it: a view over the idle tab, its steps of 4, 4, 4 and 5
// seconds with fades of one second.
class CinematicIntroTest : public Screens::Testing::ScreenTest {
protected:
    CinematicIntroTest() {
        Game::RegisterStartupResources(world());
        StartWithIdleTab();
    }
    Engine::Task<void> Open() { return manager().AsyncView(kIntro, false, nullptr, true); }
    // Reads the manager's registration, not its stack, so it still answers after the view has
    // closed. It needs a registered controller of this type, since the cast's result is
    // dereferenced.
    CinematicIntroScene& screen() {
        return *dynamic_cast<CinematicIntroScene*>(manager().RegisteredController(kIntro));
    }
    // Which stills are active, as "1010".
    std::string Stills() {
        std::string out;
        for (const auto& step : screen().steps)
            out += step.SceneObject->activeSelf() ? '1' : '0';
        return out;
    }
    float Cover() { return screen().blackFade->color.a; }
    // Compares addresses: the intro counts as open only while it is on top.
    bool IsOpen() { return !manager().Stack().empty() && manager().Top() == &screen(); }
};

TEST_F(CinematicIntroTest, EachStillFadesInWithItsCaptionAndTheEndFlagsCompletionThenCloses) {
    Engine::Task<void> opening = Open();
    RunFrames(2);
    ASSERT_TRUE(screen().isPlayingCinematic);
    EXPECT_FALSE(opening.IsCompleted()) << "the opening waits for the story";
    EXPECT_EQ(Stills(), "1000");
    EXPECT_EQ(screen().messageText->text, "STRING_INTRO_1");
    EXPECT_LT(Cover(), 1.0f) << "the cover clears";
    RunFrames(28);  // one second: the cover is clear, the caption fading in after its delay
    EXPECT_NEAR(Cover(), 0.0f, 0.05f);
    EXPECT_GT(screen().messageBox->alpha, 0.0f);

    // Step one lasts 4 s, then the cover takes 1 s to close again.
    RunFrames(30 * 4);
    // Frame 150 in all, second 5: the first still stays active until the cover has closed over it,
    // and the swap shows five frames later.
    EXPECT_EQ(Stills(), "1000");
    EXPECT_NEAR(Cover(), 1.0f, 0.1f);
    RunFrames(5);
    EXPECT_EQ(Stills(), "0100");
    EXPECT_EQ(screen().messageText->text, "STRING_INTRO_2");

    // Three steps remain, 4 + 4 + 5 seconds with at most three closing fades, so 480 frames at
    // most; the limit of 510 leaves a second to spare.
    RunUntil([&] { return opening.IsCompleted(); }, 30 * 17, "the end of the story");
    EXPECT_EQ(Stills(), "0000");
    EXPECT_FALSE(screen().isPlayingCinematic);
    EXPECT_TRUE(screen().IsAsyncComplete);
    RunFrames(3);
    EXPECT_FALSE(IsOpen());
}

TEST_F(CinematicIntroTest, TheSkipButtonAndTheBackKeyEndTheStoryAtOnce) {
    // Both passes share one world, so the second also shows that the intro can be opened again
    // after a skip.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "skip button");
        Engine::Task<void> opening = Open();
        RunFrames(40);
        ASSERT_EQ(Stills(), "1000");
        if (byBackKey)
            world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape);
        else
            ASSERT_TRUE(Engine::UI::Tap(screen().skipButton->gameObject()));
        RunUntil([&] { return opening.IsCompleted(); }, 5, "the end");
        EXPECT_EQ(Stills(), "0000");
        // By frame 40 the first fade has cleared the cover, so full opacity here comes from the
        // skip.
        EXPECT_FLOAT_EQ(Cover(), 1.0f);
        EXPECT_FALSE(screen().storyRoutine);
        RunFrames(3);
        EXPECT_FALSE(IsOpen());
        // A skip after the end closes nothing more.
        screen().OnSkipButtonClicked();
        RunFrames(2);
        EXPECT_TRUE(manager().Stack().empty());
    }
}

TEST_F(CinematicIntroTest, AnEmptyStoryEndsAtOnceAndTheHudIsHiddenWhileTheScreenShows) {
    Engine::GameObject& hud = world().CreateObject("OverlayMenu");
    std::vector<Game::OverlayShowSetting> settings;
    Game::GameFlowSeams& seams = Game::GameFlowSeams::Current();
    // Both lambdas refer to locals of this test and must not be called after it returns.
    seams.overlayMenu = [&]() -> Engine::GameObject* { return &hud; };
    seams.changeOverlayShowSetting = [&](Game::OverlayShowSetting setting) { settings.push_back(setting); };

    Engine::Task<void> first = Open();
    RunFrames(2);
    EXPECT_EQ(settings, std::vector<Game::OverlayShowSetting>{Game::OverlayShowSetting::None});
    screen().OnSkipButtonClicked();
    RunUntil([&] { return first.IsCompleted() && !IsOpen(); }, 10, "the first showing");

    // Emptied only once the first showing has left the stack; the second showing runs on the same
    // controller.
    screen().steps.clear();
    Engine::Task<void> second = Open();
    RunUntil([&] { return second.IsCompleted(); }, 5, "the empty story");
    EXPECT_FLOAT_EQ(Cover(), 1.0f);
    EXPECT_EQ(settings.size(), 2u);
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu
