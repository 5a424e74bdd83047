/*
 * Drives the tutorial overlay on a simulated screen, frame clock and game server, and checks what
 * it shows, which presses it accepts and what it saves. The saved part is read from the player
 * document when the tutorial is made; a quick check then starts that part, and taps, control
 * presses or resume calls move it from step to step. A finished part raises the part number, which
 * goes into the document at once and to the server after that. The fixture shares the document,
 * the config and the server manager with the code under test, so a test changes behaviour by
 * editing them. Step changes take frames and replies take real time, so the tests wait for each in
 * its own way.
 */
#include "ui/tutorial/GuidedTutorial.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/localization/LocalizationManager.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/widgets/ButtonLongPress.h"
#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/system/DebugConsole.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "ui/tutorial/InvertedMask.h"
#include "ui/tutorial/TutorialSeams.h"

namespace Brennic::Ui::Tutorial {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Step = GuidedTutorial::TutorialMessageConfig;

// The overlay from its built-in resource over a screen of stand-in controls, a player document at
// `intro` part 1, the intro rows below and a server manager whose game server answers every request
// with an empty success unless a test says otherwise.
class GuidedTutorialTest : public Server::Testing::WithScriptedGameServer<Engine::Testing::NetWorldTest> {
protected:
    // Sets up in order of need: the resources are registered before any template is loaded from
    // them, and the error box, texts, config and player document exist before a test calls
    // MakeTutorial, which reads the last two.
    GuidedTutorialTest() {
        Ui::RegisterFrameworkResources(world());
        RegisterTutorialResources(world());
        GameObject& events = world().CreateObject("EventSystem");
        events.AddComponent<Engine::UI::EventSystem>();
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));

        Server::LocalizationConfig texts;
        // T_6003 is used by the table below but gets no text here. The tests look at that step's
        // flags and at whether its part starts, not at its message.
        for (const char* key :
             {"T_1001", "T_1002", "T_1005", "T_2001", "T_2002", "T_3001", "T_3002", "T_3003"}) {
            Server::LocalizationConfigData row;
            row.key = key;
            row.english = std::string("text of ") + key;
            texts.LocalizationConfigData.push_back(row);
        }
        LocalizationManager::Init(&texts);

        config_ = std::make_shared<Server::ConfigAll>();
        // The columns are the step id, the speaker, the side of the avatar (0 left, 1 right), the
        // text key and whether the step waits for a press on its control. The thousands of the id
        // give the part: 1005 belongs to part 1 and 3002 to part 3. Parts 4 and 5 have no rows on
        // purpose, as one test depends on that gap.
        config_->IntroTutorialConfig = {
            {1001, "Guide", 0, "T_1001", false},     {1002, "Guide", 1, "T_1002", false},
            {1005, "Commander", 0, "T_1005", false}, {2001, "Guide", 0, "T_2001", false},
            {2002, "Guide", 0, "T_2002", false},     {3001, "Guide", 0, "T_3001", true},
            {3002, "Guide", 0, "T_3002", true},      {3003, "Guide", 0, "T_3003", true},
            {6003, "Guide", 0, "T_6003", true},
        };
        config_->PrepareData();
        player_ = std::make_shared<Server::SaveModel::User>();
        // The document holds the part to be played next, not the last one finished, so 1 means
        // that the intro is still to come.
        player_->tutorial.features["intro"] = 1;
        GameObject& object = world().CreateObject("ServerManager");
        server_ = &object.AddComponent<Server::ServerManager>();
        GameObject& layer = world().CreateObject("BlockTouch", &object.transform());
        layer.AddComponent<Engine::UI::CanvasGroup>().alpha = 0;
        layer.SetActive(false);
        server_->blockTouchCanvasGroup = layer.GetComponent<Engine::UI::CanvasGroup>();
        // The manager and the fixture hold the same config and the same document. A test can
        // therefore edit player_ to prepare a case and read it afterwards to see what was saved.
        server_->DataConfigs = config_;
        server_->SaveData = player_;

        // Replaces the rebuilding of the offer buttons with a counter. The lambda keeps a pointer
        // to this fixture, so it must not be called once the test object is gone.
        TutorialSeams::Current().checkTriggerOffer = [this] { ++offerChecks; };
        screen_ = &GameObject::CreateUI("Screen");
        screen_->AddComponent<Engine::UI::Canvas>();
        RunFrames(1);
    }

    void SetUp() override {
        WithScriptedGameServer::SetUp();
        // Set after the base set-up, so this reply is the one in force. The offer in it serves as
        // a marker: when it turns up in the player document, a save has been answered and its
        // reply applied.
        Answer(R"({"listTriggerOffer":[{"id":"offer_tutorial","endTime":5}]})");
    }

    // A fresh tutorial object, as the loading screen makes one, with its saved part read.
    GuidedTutorial& MakeTutorial() {
        Engine::Instantiate(world().resources().LoadTemplate("Setting/TutorialManager"));
        GuidedTutorial* made = GuidedTutorial::Instance();
        // Takes over the saved part now, so features["intro"] has to be set before MakeTutorial
        // when a test wants to begin at another part. A later edit does not move this object,
        // though saving still compares with the document.
        made->CheckCurrentPart();
        return *made;
    }

    template <class T>
    T& AddControl(const std::string& name) {
        GameObject& object = GameObject::CreateUI(name, &screen_->transform());
        // The image gives the control an area that a pointer can hit, and its color is what the
        // mask test changes to make a control invisible.
        object.AddComponent<Engine::UI::Image>();
        return object.AddComponent<T>();
    }
    // The listener keeps the bare pointer, so the counter behind presses must live as long as the
    // button can still be pressed.
    Engine::UI::Button& AddButton(const std::string& name, int* presses = nullptr) {
        auto& button = AddControl<Engine::UI::Button>(name);
        if (presses)
            button.onClick.AddListener([presses] { ++*presses; });
        return button;
    }

    // Goes through the pointer instead of calling the handler, so a layer above the box can take
    // the tap. The result tells whether the tap arrived.
    bool TapBox() { return Engine::UI::Tap(*FindByPath("TutorialManager/MainCanvas/MessageBox/Box")); }
    std::string Message() {
        return FindByPath("TutorialManager/MainCanvas/MessageBox/Box/Message")
            ->GetComponent<Engine::UI::Text>()
            ->text;
    }
    float RootAlpha(GuidedTutorial& tutorial) { return tutorial.rootCanvasGroup->alpha; }
    // Turns the index into the current part's steps into a step id, and gives -1 while no step is
    // current. PartId holds the id of the row, such as 1001, and not the number of the part.
    int ShownStep(GuidedTutorial& tutorial) {
        return tutorial.currentStepIndex < 0
                   ? -1
                   : tutorial.currentMessageConfigs[tutorial.currentStepIndex].PartId;
    }
    bool BoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }

    std::shared_ptr<Server::ConfigAll> config_;
    std::shared_ptr<Server::SaveModel::User> player_;
    Server::ServerManager* server_ = nullptr;
    GameObject* screen_ = nullptr;
    int offerChecks = 0;
};

TEST_F(GuidedTutorialTest, StepsAreReadFromTheTableWithTheirPauseRules) {
    GuidedTutorial& tutorial = MakeTutorial();
    // A step that waits for its control also pauses if another row of its part follows. 3001 is
    // followed by 3002, so it pauses; the row after 3003 is 6003, which is another part, so 3003
    // does not. Steps that do not wait run on, with 1005 as the exception.
    struct Case {
        int id;
        bool waits, pauses;
    } cases[] = {
        {1001, false, false},
        {1005, false, true} /* always, also as the part's last row */,
        {2002, false, false},
        {3001, true, true},
        {3003, true, false} /* the part's last row */,
        {6003, true, false} /* the table's last row */,
    };
    for (const Case& c : cases) {
        const auto found = std::find_if(tutorial.messageConfigs.begin(), tutorial.messageConfigs.end(),
                                        [&](const Step& step) { return step.PartId == c.id; });
        // Stops the test here when the id is missing, because the next two lines read through the
        // iterator.
        ASSERT_NE(found, tutorial.messageConfigs.end()) << c.id;
        EXPECT_EQ(found->WaitUserInput, c.waits) << c.id;
        EXPECT_EQ(found->PauseNextMessage, c.pauses) << c.id;
    }
    EXPECT_FALSE(tutorial.IsActive()) << "created hidden";
}

TEST_F(GuidedTutorialTest, TheSavedPartStartsTheIntroOrFailsTheLoading) {
    // A saved 0 counts as part 1. With 7 or 9 the part is kept as it is but no feature is active,
    // which is how a finished intro looks.
    struct Case {
        int saved, part;
        const char* active;
    } cases[] = {{0, 1, "intro"}, {3, 3, "intro"}, {7, 7, ""}, {9, 9, ""}};
    for (const Case& c : cases) {
        player_->tutorial.features["intro"] = c.saved;
        GuidedTutorial& tutorial = MakeTutorial();
        EXPECT_EQ(tutorial.CurrentPart(), c.part) << c.saved;
        EXPECT_EQ(tutorial.activeFeature, c.active) << c.saved;
    }
    // With no player document at all the part becomes 100, far beyond any part in the table, so no
    // intro step can match it.
    server_->SaveData.reset();
    EXPECT_EQ(MakeTutorial().CurrentPart(), 100);

    server_->SaveData = player_;
    player_->tutorial.features.clear();
    EXPECT_THROW(MakeTutorial(), std::runtime_error);
    // The entry is put back first, so that the empty table is the one thing left that can cause
    // the second exception.
    player_->tutorial.features["intro"] = 1;
    config_->IntroTutorialConfig.clear();
    EXPECT_THROW(MakeTutorial(), std::runtime_error);
}

TEST_F(GuidedTutorialTest, TheWelcomePartRunsOnTapsPausesAtTheGreetingAndIsForceCompleted) {
    GuidedTutorial& tutorial = MakeTutorial();
    std::vector<int> ended;
    std::vector<int> parts;
    tutorial.OnCompletePartId.Add([&](int id) { ended.push_back(id); });
    tutorial.OnCompletePart.Add([&](int part) { parts.push_back(part); });
    // The first call claims the quick check. Until the part ends or is completed, further calls
    // are refused, whether for the same part or another.
    ASSERT_TRUE(tutorial.QuickCheckTutorial(1, nullptr));
    EXPECT_FALSE(tutorial.QuickCheckTutorial(1, nullptr)) << "already running";
    EXPECT_FALSE(tutorial.QuickCheckTutorial(2, nullptr));
    EXPECT_TRUE(tutorial.IsActive());
    // A step change is spread over frames, so the new step can be read only after some have run.
    // The same wait follows each tap below.
    RunFrames(2);
    EXPECT_EQ(ShownStep(tutorial), 1001);
    EXPECT_EQ(Message(), "text of T_1001");
    EXPECT_EQ(tutorial.leftAvatarImage->sprite, "Guide");
    EXPECT_EQ(tutorial.rightAvatarImage->color, Engine::Color::clear);
    EXPECT_EQ(RootAlpha(tutorial), 1);

    ASSERT_TRUE(TapBox());
    TapBox();  // a second tap during the change does nothing
    RunFrames(2);
    EXPECT_EQ(ShownStep(tutorial), 1002);
    // Two more frames without a tap show that the second tap was dropped and not kept for later: a
    // stored one would have moved on to 1005 by now.
    RunFrames(2);
    EXPECT_EQ(ShownStep(tutorial), 1002);
    EXPECT_EQ(tutorial.rightAvatarImage->sprite, "Guide");
    EXPECT_EQ(tutorial.leftAvatarImage->color, Engine::Color::clear);
    EXPECT_EQ(tutorial.messageBox->alpha, 1) << "the same speaker: no fade";
    ASSERT_TRUE(TapBox());
    RunFrames(2);
    EXPECT_EQ(ShownStep(tutorial), 1005);
    EXPECT_LT(tutorial.messageBox->alpha, 1) << "a new speaker: the box fades in";

    // The greeting pauses and nobody resumes it; the creation screen's save completes the part.
    ASSERT_TRUE(TapBox());
    // The tap ends step 1005 and reports it, but since that step pauses, the overlay hides with
    // the part still open. That is why no part has been reported yet and CurrentPart is still 1
    // below.
    EXPECT_EQ(ended, (std::vector<int>{1001, 1002, 1005}));
    EXPECT_FALSE(tutorial.IsActive());
    // The table has no row 1007, and a refused resume leaves the paused part as it was.
    EXPECT_FALSE(tutorial.ResumeTutorial(1007));
    tutorial.ForceCompletePart(2);
    EXPECT_EQ(tutorial.CurrentPart(), 1) << "another part: nothing";
    tutorial.ForceCompletePart(1);
    EXPECT_EQ(tutorial.CurrentPart(), 2);
    EXPECT_EQ(parts, std::vector<int>{1});
    EXPECT_EQ(player_->tutorial.features.at("intro"), 2) << "saved at once";
    // The request leaves and is answered in real time, not in simulated frames, so a fixed number
    // of frames would not do here. The document was already changed before this wait.
    ASSERT_TRUE(RunUntilReal([&] { return !Sent().empty(); }));
    EXPECT_EQ(Sent()[0].path, "/user/set.completed.tutorial");
    // The request carries the part to play next: completing part 1 sends 2, the same number that
    // is now in the document.
    EXPECT_EQ(Sent()[0].body, R"({"part":2,"feature":"intro"})");
    ASSERT_TRUE(RunUntilReal([&] { return !player_->iap.listTriggerOffer.empty(); }));
    EXPECT_EQ(player_->iap.listTriggerOffer[0].id, "offer_tutorial");
    EXPECT_EQ(offerChecks, 1) << "the HUD's offer buttons are rebuilt";

    // Part 2 runs to its end by taps: the part ends, is saved and quick checks go on.
    ASSERT_TRUE(tutorial.QuickCheckTutorial(2, nullptr));
    // Part 2 has two rows, 2001 and 2002, and neither waits for a control, so two taps on the box
    // bring it to its end without a forced completion.
    RunFrames(2);
    ASSERT_TRUE(TapBox());
    RunFrames(2);
    ASSERT_TRUE(TapBox());
    RunFrames(2);
    EXPECT_EQ(parts, (std::vector<int>{1, 2}));
    EXPECT_EQ(tutorial.CurrentPart(), 3);
    EXPECT_FALSE(tutorial.IsActive());
    // This succeeds only if the end of part 2 released the quick check; a claim left behind would
    // refuse part 3.
    EXPECT_TRUE(tutorial.QuickCheckTutorial(3, nullptr));
}

TEST_F(GuidedTutorialTest, APartWithoutStepsShowsNothingAndBlocksNoLaterQuickCheck) {
    // Part 4 has no rows, so there is nothing to show and the claim must be given back at once.
    // The two completions then raise the part from 4 to 5 and from 5 to 6, where row 6003 exists
    // and a quick check can start.
    player_->tutorial.features["intro"] = 4;
    GuidedTutorial& tutorial = MakeTutorial();
    EXPECT_FALSE(tutorial.QuickCheckTutorial(4, nullptr));
    EXPECT_FALSE(tutorial.IsActive());
    EXPECT_FALSE(tutorial.isQuickChecking);
    tutorial.ForceCompletePart(4);
    tutorial.ForceCompletePart(5);
    EXPECT_TRUE(tutorial.QuickCheckTutorial(6, nullptr));
}

TEST_F(GuidedTutorialTest, CallbacksThatThrowAreLoggedAndTheStepsGoOn) {
    GuidedTutorial& tutorial = MakeTutorial();
    // The first callback runs when a step starts and the second when it ends. Both throw, and
    // neither exception may escape into the step change.
    tutorial.ShowMessage([](int, bool) { throw std::runtime_error("start broke"); },
                         [](int) { throw std::runtime_error("end broke"); });
    RunFrames(2);
    EXPECT_EQ(ShownStep(tutorial), 1001);
    // If the exception left this flag set, the tutorial would look as if it were still changing
    // steps, and taps during a change do nothing.
    EXPECT_FALSE(tutorial.isTransitionRunning);
    EXPECT_TRUE(log().Contains("start broke"));
    // Completing the part by force also ends the current step, which runs the second callback. Its
    // exception is logged and the part still goes up to 2.
    tutorial.ForceCompletePart(1);
    EXPECT_TRUE(log().Contains("end broke"));
    EXPECT_EQ(tutorial.CurrentPart(), 2);
}

TEST_F(GuidedTutorialTest, TheMessageBoxFadesOnUnscaledTime) {
    GuidedTutorial& tutorial = MakeTutorial();
    // The clock is stopped before the part starts, so the fade gets no scaled time at all. A fade
    // on scaled time would stay below 1 for good.
    world().time().timeScale = 0;
    ASSERT_TRUE(tutorial.QuickCheckTutorial(1, nullptr));
    RunFrames(2);
    EXPECT_LT(tutorial.messageBox->alpha, 1);
    // Enough frames for the whole fade at 30 a second, with two to spare: a fade of 0.5 seconds
    // would give 15 + 2 = 17.
    RunFrames(static_cast<int>(tutorial.messageBoxFadeTime * 30) + 2);
    EXPECT_FLOAT_EQ(tutorial.messageBox->alpha, 1);
}

TEST_F(GuidedTutorialTest, AStepLiftsItsControlAboveTheDimLayerAndItsPressMovesOn) {
    player_->tutorial.features["intro"] = 3;
    GuidedTutorial& tutorial = MakeTutorial();
    int tabPresses = 0;
    Engine::UI::Button& tab = AddButton("IdleTab", &tabPresses);
    Engine::UI::Button& other = AddButton("Other");
    Engine::UI::Button& card = AddButton("Card1");
    Engine::UI::Button& card2 = AddButton("Card2");
    tutorial.SetHighlightObject(3001, &tab);
    tutorial.SetHighlightObject(2001, &other);  // a part behind the tutorial: ignored
    EXPECT_EQ(tutorial.highlightObjectDic.count(2001), 0u);

    ASSERT_TRUE(tutorial.QuickCheckTutorial(3, nullptr));
    RunFrames(2);
    EXPECT_EQ(tutorial.highlightObject.Get(), &tab);
    // A control is lifted by giving it a canvas of its own that sorts one above the tutorial's
    // main canvas. The nested canvas needs its own raycaster too, or the control would be seen
    // above the dim layer but could not be tapped.
    const auto* lifted = tab.gameObject().GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, tutorial.mainCanvas->sortingOrder + 1);
    EXPECT_NE(tab.gameObject().GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(RootAlpha(tutorial), 0) << "visible only a frame later";
    RunFrames(1);
    EXPECT_EQ(RootAlpha(tutorial), 1);
    EXPECT_FALSE(Engine::UI::Tap(other.gameObject())) << "the dim layer takes every other tap";
    // 3001 waits for its control, so a tap on the box must not move it on. The frames after it
    // give a wrong step change the time to show.
    TapBox();
    RunFrames(3);
    EXPECT_EQ(ShownStep(tutorial), 3001) << "the step waits for its control";

    // One press has to do two things: run the button's own listener, and let the tutorial end the
    // step and take its canvas off the control again.
    ASSERT_TRUE(Engine::UI::Tap(tab.gameObject()));
    EXPECT_EQ(tabPresses, 1) << "the control's own action runs";
    EXPECT_EQ(tab.gameObject().GetComponent<Engine::UI::Canvas>(), nullptr) << "given back";
    EXPECT_EQ(tutorial.highlightObject.Get(), nullptr);
    EXPECT_FALSE(tutorial.IsActive()) << "3001 pauses";

    // The lobby: registers its cards and resumes 3002; a choice resumes 3003 (then 3004, refused).
    tutorial.SetHighlightObject(3002, &card);
    tutorial.SetHighlightObject(3003, &card2);
    // After the pause at 3001 the next row is 3002, so a resume that names 3003 would skip a step
    // and is refused.
    EXPECT_FALSE(tutorial.ResumeTutorial(3003));
    EXPECT_TRUE(tutorial.ResumeTutorial(3002));
    RunFrames(3);
    EXPECT_EQ(ShownStep(tutorial), 3002);
    // These calls run inside the press, before the step change is over. The first one takes the
    // move to 3003, and the other two, made in the same frame, get false. Without that a single
    // press could run through several steps.
    card.onClick.AddListener([&] {
        EXPECT_TRUE(tutorial.ResumeTutorial(3003)) << "3002 is current, though not paused";
        EXPECT_FALSE(tutorial.ResumeTutorial(3004)) << "the same frame still sees 3002";
        EXPECT_FALSE(tutorial.ResumeTutorial(3003)) << "a second caller does not move on twice";
    });
    ASSERT_TRUE(Engine::UI::Tap(card.gameObject()));
    RunFrames(3);
    EXPECT_EQ(ShownStep(tutorial), 3003) << "one press, one step";
    EXPECT_EQ(tutorial.highlightObject.Get(), &card2);
}

TEST_F(GuidedTutorialTest, APressDuringAStepChangeIsHandledWhenTheChangeEnds) {
    player_->tutorial.features["intro"] = 2;
    GuidedTutorial& tutorial = MakeTutorial();
    Engine::UI::Button& control = AddButton("Control");
    tutorial.SetHighlightObject(2001, &control);
    ASSERT_TRUE(tutorial.QuickCheckTutorial(2, nullptr));
    RunFrames(3);
    ASSERT_EQ(tutorial.highlightObject.Get(), &control);
    // 2001 does not wait for its control: the tap-to-continue starts a change, and the player presses
    // the still-lifted control in between.
    tutorial.OnNextMessageClicked();
    // Makes sure that the two events really overlap; if the change were already over, the press
    // below would test an ordinary step.
    ASSERT_TRUE(tutorial.isTransitionRunning);
    // Fires the click event directly, without a pointer, so that nothing on the screen can keep
    // the press from arriving at this exact moment.
    control.onClick.Invoke();
    EXPECT_EQ(control.gameObject().GetComponent<Engine::UI::Canvas>(), nullptr);
    RunFrames(2);
    EXPECT_EQ(tutorial.highlightObject.Get(), nullptr) << "nothing stays lit for good";
    RunFrames(2);
    // The tap moved from 2001 to 2002 and the press, handled once that change was over, moved on
    // again. As 2002 is the last row of its part, part 2 is complete and 3 is next.
    EXPECT_EQ(tutorial.CurrentPart(), 3) << "the press moved the part on past 2002";
}

TEST_F(GuidedTutorialTest, EachKindOfControlIsHeardOnceAndReleased) {
    GuidedTutorial& tutorial = MakeTutorial();
    tutorial.activeFeature.clear();  // a feature step: a press hides the overlay and calls back
    int heard = 0;
    tutorial.OnFeatureHighlightClicked = [&] { ++heard; };
    auto& button = AddControl<Engine::UI::Button>("Button");
    auto& toggle = AddControl<Engine::UI::Toggle>("Tab");
    // Switched on before it is lifted, so that the later switch to off is a real change and this
    // first one is not heard by the tutorial.
    toggle.SetIsOn(true);
    auto& clicked = AddControl<Helper::ButtonLongPress>("LongClick");
    auto& held = AddControl<Helper::ButtonLongPress>("LongHold");
    struct Case {
        Engine::UI::Selectable* control;
        std::function<void()> press;
    } cases[] = {
        {&button, [&] { button.onClick.Invoke(); }},
        {&toggle, [&] { toggle.SetIsOn(false); }},  // switching off counts too
        {&clicked, [&] { clicked.onClick.Invoke(); }},
        {&held, [&] { held.onHold.Invoke(); }},
    };
    for (Case& c : cases) {
        const std::string name = c.control->gameObject().name();
        heard = 0;
        // The press in the previous round hid the overlay, so it has to be shown again before the
        // next control is lifted.
        tutorial.gameObject().SetActive(true);
        tutorial.ShowHighlightObject(*c.control);
        ASSERT_NE(c.control->gameObject().GetComponent<Engine::UI::Canvas>(), nullptr) << name;
        c.press();
        // The first press removes the tutorial's listener and canvas, so the second must add
        // nothing to the count. Otherwise a released control would keep calling into the tutorial.
        c.press();
        EXPECT_EQ(heard, 1) << name;
        EXPECT_EQ(c.control->gameObject().GetComponent<Engine::UI::Canvas>(), nullptr) << name;
        EXPECT_EQ(tutorial.highlightObject.Get(), nullptr) << name;
        EXPECT_FALSE(tutorial.IsActive()) << name;
    }
    EXPECT_TRUE(log().Contains("Toggle changed, Tab, val: False"));

    // Another kind is not lifted at all.
    auto& slider = AddControl<Engine::UI::Slider>("Slider");
    // The tutorial has no press event to listen to on a slider. Lifting it would leave the player
    // with a lit control that cannot end the step, so it is logged and left as it was.
    tutorial.ShowHighlightObject(slider);
    EXPECT_TRUE(log().Contains("Not correct type"));
    EXPECT_EQ(slider.gameObject().GetComponent<Engine::UI::Canvas>(), nullptr);
    EXPECT_EQ(tutorial.highlightObject.Get(), nullptr);
}

TEST_F(GuidedTutorialTest, AnInvisibleHitAreaGetsAHoleInTheMask) {
    GuidedTutorial& tutorial = MakeTutorial();
    tutorial.gameObject().SetActive(true);
    InvertedMask& mask = *tutorial.invertedMask;
    auto& area = AddControl<Engine::UI::Button>("HitArea");
    area.gameObject().GetComponent<Engine::UI::Image>()->color = Engine::Color(1, 1, 1, 0);
    auto& rect = static_cast<Engine::RectTransform&>(area.gameObject().transform());
    // With the pivot in the middle, a control of 100 by 50 at (300, 200) has its lower-left corner
    // at 300 - 50 = 250 and 200 - 25 = 175, the two numbers checked below.
    rect.sizeDelta = Vector2(100, 50);
    rect.pivot = Vector2(0.5f, 0.5f);
    rect.SetPosition(Vector3(300, 200, 0));
    tutorial.ShowHighlightObject(area);
    EXPECT_EQ(mask.maskSizeVec, Vector2(100, 50));
    const auto& mesh = mask.mesh();
    // The dim area is built from four rectangles around the hole. Each has four vertices and two
    // triangles, which gives 4 * 4 = 16 vertices and 4 * 6 = 24 indices.
    ASSERT_EQ(mesh.vertices().size(), 16u);
    ASSERT_EQ(mesh.indices().size(), 24u);
    EXPECT_EQ((std::vector<int>(mesh.indices().begin(), mesh.indices().begin() + 6)),
              (std::vector<int>{0, 2, 1, 3, 2, 0}));
    // The hole's corners in the screen: the control's lower-left corner and size.
    const Vector3 corner = mask.maskSize->position();
    EXPECT_FLOAT_EQ(corner.x, 250);
    EXPECT_FLOAT_EQ(corner.y, 175);
    // The rectangle left of the hole ends where the hole begins, the one right of it starts at its end.
    const Vector2 leftEnd = mesh.vertices()[6].position;
    const Vector2 rightStart = mesh.vertices()[8].position;
    // Compares the distance between two edges and not their positions, so the result is the width
    // of the hole, 100, wherever the mesh has its origin.
    EXPECT_FLOAT_EQ(rightStart.x - leftEnd.x, 100);

    // A visible control closes the hole: the rectangles below and above cover everything.
    auto& visible = AddControl<Engine::UI::Button>("Visible");
    tutorial.ShowHighlightObject(visible);
    EXPECT_EQ(mask.maskSizeVec, Vector2(0, 0));
}

TEST_F(GuidedTutorialTest, TheMessageBoxMovesOutOfTheControlsWay) {
    GuidedTutorial& tutorial = MakeTutorial();
    Engine::RectTransform& box = *tutorial.messageBoxRect;
    // Measured before anything moves the box; the expected heights in the cases are all counted
    // from this place.
    const Engine::UI::Rect laidOut = tutorial.GetRect(box);
    auto& target = static_cast<Engine::RectTransform&>(
        GameObject::CreateUI("Target", &screen_->transform()).transform());
    target.sizeDelta = Vector2(100, 100);
    // The first target has its centre 200 above the box and its lower edge 150 above it, so the
    // box stays. The second has its centre 10 above the bottom of the box and is 100 high, so its
    // top is at 10 + 50 = 60; with a gap of 20 the box must rise by 80.
    struct Case {
        Vector2 at;
        float lift;
    } cases[] = {{{laidOut.center().x, laidOut.yMax() + 200}, 0},
                 {{laidOut.center().x, laidOut.yMin() + 10}, laidOut.yMin() + 10 + 50 - laidOut.yMin() + 20}};
    for (const Case& c : cases) {
        target.SetPosition(Vector3(c.at.x, c.at.y, 0));
        tutorial.AlignMessageBox(target);
        EXPECT_FLOAT_EQ(tutorial.GetRect(box).yMin(), laidOut.yMin() + c.lift) << c.at.y;
    }
}

TEST_F(GuidedTutorialTest, AControlOnACameraCanvasIsPlacedByThePlaceholder) {
    GuidedTutorial& tutorial = MakeTutorial();
    tutorial.gameObject().SetActive(true);
    GameObject& world3d = GameObject::CreateUI("CameraScreen");
    auto& canvas = world3d.AddComponent<Engine::UI::Canvas>();
    canvas.renderMode = Engine::UI::RenderMode::ScreenSpaceCamera;
    auto& camera = GameObject::Create("Camera").AddComponent<Engine::Camera>();
    canvas.worldCamera = &camera;
    GameObject& control = GameObject::CreateUI("Skill", &world3d.transform());
    control.AddComponent<Engine::UI::Image>();
    auto& button = control.AddComponent<Engine::UI::Button>();
    // The placeholder stands for the control when the box is placed. Putting it right on the box
    // forces an overlap, so the box has to move.
    tutorial.placeHolderWorldHighlightPos->SetPosition(tutorial.messageBoxRect->position());
    tutorial.ShowHighlightObject(button);
    // The tutorial's second canvas takes over the camera of the control's canvas, and the dimming
    // moves from the overlay image to the image on that canvas. The indicator is hidden in this
    // mode.
    EXPECT_EQ(tutorial.worldCamCanvas->worldCamera.Get(), &camera);
    EXPECT_TRUE(tutorial.blackImageWorldCam->enabled());
    EXPECT_FALSE(tutorial.blackImageOverlay->gameObject().activeSelf());
    EXPECT_FALSE(tutorial.highlightIndicator->gameObject().activeSelf());
    const float before = tutorial.GetRect(*tutorial.messageBoxRect).yMin();
    // The box is placed in the frame after the control is shown, so its height is taken before
    // this line and compared after it.
    RunFrames(1);
    EXPECT_GT(tutorial.GetRect(*tutorial.messageBoxRect).yMin(), before) << "moved off the placeholder";
}

TEST_F(GuidedTutorialTest, TheSavedPartNeverGoesDownAndAFailedSaveKeepsIt) {
    GuidedTutorial& tutorial = MakeTutorial();
    // Changed after the tutorial was made, so its own part is still 1. The log lines below name 4
    // as the current part, which shows that saving compares with the document.
    player_->tutorial.features["intro"] = 4;
    tutorial.SaveCompletedPart(4);
    tutorial.SaveCompletedPart(3);
    EXPECT_TRUE(log().Contains("Already saved part: 4, current: 4"));
    EXPECT_TRUE(log().Contains("Already saved part: 3, current: 4"));
    // Gives a wrongly started request the time to appear before the list is checked for being
    // empty.
    RunFrames(5);
    EXPECT_TRUE(Sent().empty());

    // The save of part 5 is refused by the server. The document keeps the 5 written before the
    // request, an error box opens, and the offers are not checked because that follows a
    // successful reply.
    Answer(R"({"errorMessage":"STRING_SAVE_REFUSED","errorCode":7})", 400);
    tutorial.SaveCompletedPart(5);
    ASSERT_TRUE(RunUntilReal([&] { return BoxShown(); }, std::chrono::seconds(10), "the error box"));
    EXPECT_EQ(player_->tutorial.features.at("intro"), 5) << "the player is not sent back";
    EXPECT_EQ(offerChecks, 0);
}

TEST_F(GuidedTutorialTest, RepliesComingBackOutOfOrderLeaveTheLatestSaveInForce) {
    GuidedTutorial& tutorial = MakeTutorial();
    // The reply to the first save is held back while the second is answered at once, so the
    // answers arrive in the opposite order to the saves.
    AnswerAfter(400, R"({"listTriggerOffer":[{"id":"older"}]})");
    tutorial.SaveCompletedPart(5);
    Answer(R"({"listTriggerOffer":[{"id":"newer"}]})");
    tutorial.SaveCompletedPart(6);
    ASSERT_TRUE(RunUntilReal([&] { return Sent().size() == 2 && !player_->iap.listTriggerOffer.empty(); }));
    // The newer offer is already in the document here. Waiting past the older reply's delay is
    // what gives the test its meaning: without it the checks would run before the late reply could
    // do any damage.
    const auto late = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    ASSERT_TRUE(RunUntilReal([&] { return std::chrono::steady_clock::now() >= late; },
                             std::chrono::seconds(5), "the older reply"));
    EXPECT_EQ(player_->tutorial.features.at("intro"), 6);
    ASSERT_EQ(player_->iap.listTriggerOffer.size(), 1u);
    EXPECT_EQ(player_->iap.listTriggerOffer[0].id, "newer");
}

TEST_F(GuidedTutorialTest, TheConsolesSkipMarksTheIntroDone) {
    auto& console = world().CreateObject("Console").AddComponent<Engine::DebugConsole>();
    GuidedTutorial& tutorial = MakeTutorial();
    tutorial.gameObject().SetActive(true);
    ASSERT_TRUE(console.Execute("skipTut"));
    // The last part in the table is 6, so at 7 no intro step is left. The command changes the
    // tutorial, the document and the overlay together.
    EXPECT_EQ(tutorial.CurrentPart(), 7);
    EXPECT_EQ(player_->tutorial.features.at("intro"), 7);
    EXPECT_FALSE(tutorial.IsActive());
    EXPECT_TRUE(log().Contains("Set tutorial part to 7"));
}

}  // namespace
}  // namespace Brennic::Ui::Tutorial
