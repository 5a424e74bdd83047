#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Controller.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/FrameworkResources.h"
#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "ui/tutorial/GuidedTutorial.h"

namespace Brennic::Ui::Tutorial {
namespace {

using Engine::GameObject;

// The overlay over a screen of stand-in buttons, the feature rows below, a player whose intro is
// done and whose save names some features, and a scripted game server answering `{}`.
class FeatureTutorialTest : public Server::Testing::WithScriptedGameServer<Engine::Testing::NetWorldTest> {
protected:
    FeatureTutorialTest() {
        // Registered first, because the templates instantiated below are looked up by name.
        Ui::RegisterFrameworkResources(world());
        RegisterTutorialResources(world());
        world().DontDestroyOnLoad(
            world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>().gameObject());
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        Engine::Instantiate(world().resources().LoadTemplate("Setting/SceneManager"));
        Server::LocalizationConfig texts;
        // Only the gacha steps and T_C1 get a text, "text of " plus the key, which lets a test
        // tell from the message which step is shown.
        for (const char* key : {"T_G0", "T_G1", "T_G2", "T_G3", "T_C1"}) {
            Server::LocalizationConfigData row;
            row.key = key;
            row.english = std::string("text of ") + key;
            texts.LocalizationConfigData.push_back(row);
        }
        LocalizationManager::Init(&texts);

        config_ = std::make_shared<Server::ConfigAll>();
        config_->IntroTutorialConfig = {{6003, "Guide", 0, "T_6003", true}};
        // A key is the feature's name, a dash and the step number. "dungeonCoin-x" has no number,
        // and dungeonCoin has no unlock stage below, so it is a currency trigger and not a stage
        // trigger.
        config_->StageTriggerTutorialConfig = {
            {"gacha-0", "Guide", 0, "T_G0", true},       {"gacha-1", "Guide", 1, "T_G1", true},
            {"gacha-2", "Guide", 0, "T_G2", true},       {"gacha-3", "Guide", 0, "T_G3", true},
            {"totem-0", "Guide", 0, "T_T0", true},       {"dungeon-0", "Guide", 0, "T_D0", true},
            {"bounty-0", "Guide", 0, "T_B0", true},      {"dungeonCoin-0", "Guide", 0, "T_C0", true},
            {"dungeonCoin-x", "Guide", 0, "T_CX", true}, {"dungeonCoin-1", "Guide", 0, "T_C1", true},
        };
        config_->UnlockConfig = {{"gacha", 1004}, {"dungeon", 1004}, {"totem", 1006}, {"bounty", 1009}};
        // Has to follow the rows above, since it prepares the configuration from them.
        config_->PrepareData();
        player_ = std::make_shared<Server::SaveModel::User>();
        // Gacha from its first step; the dungeon shares the gacha's stage; the totem is finished; the
        // bounty is not in the save.
        player_->tutorial.features = {
            {"intro", 7}, {"gacha", 0}, {"dungeon", 0}, {"totem", 4}, {"dungeonCoin", 1}};
        GameObject& object = world().CreateObject("ServerManager");
        server_ = &object.AddComponent<Server::ServerManager>();
        // The touch-blocking layer starts transparent and inactive, so it does not cover the
        // buttons until a request is under way.
        GameObject& layer = world().CreateObject("BlockTouch", &object.transform());
        layer.AddComponent<Engine::UI::CanvasGroup>().alpha = 0;
        layer.SetActive(false);
        server_->blockTouchCanvasGroup = layer.GetComponent<Engine::UI::CanvasGroup>();
        server_->DataConfigs = config_;
        server_->SaveData = player_;
        screen_ = &GameObject::CreateUI("Screen");
        screen_->AddComponent<Engine::UI::Canvas>();
        RunFrames(1);
    }

    // CheckCurrentPart takes the active feature and the starting steps from the save, so changes
    // to the saved features belong before this call.
    GuidedTutorial& MakeTutorial() {
        Engine::Instantiate(world().resources().LoadTemplate("Setting/TutorialManager"));
        GuidedTutorial* made = GuidedTutorial::Instance();
        made->CheckCurrentPart();
        return *made;
    }
    // The listener keeps the pointer to presses, so that vector must outlive the taps. With null,
    // the button records nothing.
    GameObject& AddButton(const std::string& name, std::vector<std::string>* presses = nullptr) {
        GameObject& object = GameObject::CreateUI(name, &screen_->transform());
        object.AddComponent<Engine::UI::Image>();
        auto& button = object.AddComponent<Engine::UI::Button>();
        if (presses)
            button.onClick.AddListener([presses, name] { presses->push_back(name); });
        return object;
    }
    // Follows the path without a null check, so the tutorial must have been made first.
    std::string Message() {
        return FindByPath("TutorialManager/MainCanvas/MessageBox/Box/Message")
            ->GetComponent<Engine::UI::Text>()
            ->text;
    }
    std::string Lit(GuidedTutorial& tutorial) {
        return tutorial.highlightObject ? tutorial.highlightObject->gameObject().name() : "";
    }

    std::shared_ptr<Server::ConfigAll> config_;
    std::shared_ptr<Server::SaveModel::User> player_;
    // Plain pointers to objects that belong to the world; the fixture does not delete them.
    Server::ServerManager* server_ = nullptr;
    GameObject* screen_ = nullptr;
};

TEST_F(FeatureTutorialTest, TriggersComeFromTheSaveTheUnlockStagesAndTheStepRows) {
    GuidedTutorial& tutorial = MakeTutorial();
    struct Case {
        int stage;
        const char* feature;  // "" for none
    } cases[] = {{1004, "gacha"}, {1006, ""}, {1009, ""}, {1005, ""}};
    // At 1004 gacha is chosen over dungeon, with a log entry. The totem of 1006 is finished (saved
    // step 4, only row 0), the bounty of 1009 is not in the save, and 1005 unlocks nothing; for
    // these the name stays empty.
    for (const Case& c : cases) {
        std::string feature;
        EXPECT_EQ(tutorial.GetActiveFeatureByUnlockedStage(c.stage, feature), *c.feature != '\0') << c.stage;
        EXPECT_EQ(feature, c.feature) << c.stage;
    }
    EXPECT_TRUE(log().Contains("More than 1 feature has the same trigger stage 1004"));
    // Only gacha is left as a stage trigger, with its four rows 0 to 3.
    ASSERT_EQ(tutorial.stageTriggers.size(), 1u);
    EXPECT_EQ(tutorial.stageTriggers[0].second.messageConfigs.size(), 4u);

    // The currency trigger starts at its saved step; a row whose number does not read is skipped.
    ASSERT_TRUE(tutorial.HasCurrencyTrigger("dungeonCoin"));
    EXPECT_EQ(tutorial.currencyTriggers.at("dungeonCoin").CurrentIndex, 1);
    // Rows 0 and 1 both count, although the saved step is already 1.
    EXPECT_EQ(tutorial.currencyTriggers.at("dungeonCoin").messageConfigs.size(), 2u);
    EXPECT_TRUE(log().Contains("\"dungeonCoin-x\" has no step number"));
    EXPECT_TRUE(tutorial.RemoveCurrencyTrigger("dungeonCoin"));
    EXPECT_FALSE(tutorial.RemoveCurrencyTrigger("dungeonCoin"));
    EXPECT_FALSE(tutorial.HasCurrencyTrigger("dungeonCoin"));
}

TEST_F(FeatureTutorialTest, StepsWaitForTheLitControlAndOnlyTheNextStepReplacesThePressAction) {
    GuidedTutorial& tutorial = MakeTutorial();
    tutorial.ActivateFeatureTutorial("gacha");  // as the result popup or the HUD does at the stage
    std::vector<std::string> presses;
    std::vector<std::string> called;
    int shown = 0;
    GameObject& first = AddButton("First", &presses);
    GameObject& second = AddButton("Second", &presses);
    GameObject& stale = AddButton("Stale", &presses);
    // Both steps are requested before a frame runs; the second stays pending until the first
    // button is pressed.
    tutorial.ShowStageTutorial(
        "gacha", 0, &first, [&] { called.push_back("first"); }, [&] { ++shown; });
    tutorial.ShowStageTutorial(
        "gacha", 1, &second, [&] { called.push_back("second"); }, nullptr);
    EXPECT_FALSE(tutorial.IsActive()) << "shown from the next frame on";
    RunFrames(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Message(), "text of T_G0");
    EXPECT_EQ(Lit(tutorial), "First");
    RunFrames(3);
    EXPECT_EQ(Message(), "text of T_G0") << "the second step waits for the first control's press";

    // One tap runs the step's press action and the button's own listener, hence the separate lists
    // called and presses.
    ASSERT_TRUE(Engine::UI::Tap(first));
    EXPECT_EQ(called, std::vector<std::string>{"first"});
    // A request for a step that is no longer the next one changes nothing, the press action included.
    tutorial.ShowStageTutorial(
        "gacha", 0, &stale, [&] { called.push_back("stale"); }, nullptr);
    RunFrames(3);
    EXPECT_EQ(Message(), "text of T_G1");
    EXPECT_EQ(Lit(tutorial), "Second");
    ASSERT_TRUE(Engine::UI::Tap(second));
    EXPECT_EQ(called, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(presses, (std::vector<std::string>{"First", "Second"}));
    RunFrames(3);  // the stale request has run by now: the press action is still the shown step's
    ASSERT_TRUE(tutorial.OnFeatureHighlightClicked);
    // Called directly, without a tap: had the stale request replaced the action, the last entry
    // would be "stale".
    tutorial.OnFeatureHighlightClicked();
    EXPECT_EQ(called.back(), "second");
    EXPECT_EQ(tutorial.activeFeature, "gacha");
    // Steps 0 and 1 are done, so the index stands at 2. Steps 2 and 3 remain, which is why gacha
    // is still the active feature.
    EXPECT_EQ(tutorial.stageTriggers[0].second.CurrentIndex, 2);
}

TEST_F(FeatureTutorialTest, TheIntroKeepsOtherFeaturesOutAndTheLastStepClearsTheFeature) {
    // Step 3 leaves the intro unfinished, where the fixture's 7 means done. Gacha at 3 has only
    // its last row, gacha-3, to show.
    player_->tutorial.features["intro"] = 3;
    player_->tutorial.features["gacha"] = 3;
    GuidedTutorial& tutorial = MakeTutorial();
    ASSERT_EQ(tutorial.activeFeature, "intro");
    tutorial.ActivateFeatureTutorial("gacha");  // the HUD at the gacha's stage
    EXPECT_EQ(tutorial.activeFeature, "intro");
    GameObject& summon = AddButton("Summon10");
    tutorial.ShowStageTutorial("gacha", 3, &summon, nullptr, nullptr);
    // The request is dropped with a log entry, not kept for later, so the step is requested again
    // once the intro is done.
    RunFrames(2);
    EXPECT_FALSE(tutorial.IsActive());
    EXPECT_TRUE(log().Contains("Other feature is activated intro, cannot start feature: gacha"));

    tutorial.SetIntroTutorialDone();
    tutorial.ShowStageTutorial("gacha", 3, &summon, nullptr, nullptr);
    RunFrames(2);
    EXPECT_EQ(Message(), "text of T_G3");
    EXPECT_EQ(tutorial.activeFeature, "") << "the last step empties the feature before its press";
}

TEST_F(FeatureTutorialTest, AFeatureSaveIsWrittenLocallyOnlyAfterTheServersSuccess) {
    GuidedTutorial& tutorial = MakeTutorial();
    Answer(R"({"errorMessage":"Tutorial <b>step</b> refused","errorCode":5})", 400);
    tutorial.SaveCompletedFeaturePart("gacha", 1);
    // The answer arrives in real time. Top() may be null while no screen is open, so it is tested
    // before its name is read.
    ASSERT_TRUE(RunUntilReal([&] {
        auto* top = Rpg::SceneManager::SceneManager::Instance()->Top();
        return top && top->SceneName() == "s_popupMessage";
    }));
    // Still the step from the fixture: the refused save did not touch the document.
    EXPECT_EQ(player_->tutorial.features["gacha"], 0);
    // Looks for one plain word only, so the check does not depend on how the tags in the message
    // are shown.
    EXPECT_NE(FindByPath("s_popupMessage/Canvas/Box/Message")
                  ->GetComponent<Engine::UI::Text>()
                  ->text.find("refused"),
              std::string::npos);

    Answer("{}");
    // Part 4 is one past the last row, gacha-3, the same value that marks the totem as finished in
    // the fixture.
    tutorial.SaveCompletedFeaturePart("gacha", 4);
    ASSERT_TRUE(RunUntilReal([&] { return player_->tutorial.features["gacha"] == 4; }));
    // The refused attempt counts as well, so the accepted request is at index 1.
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].path, "/user/set.completed.tutorial");
    // Compares parsed values, so neither spacing nor the order of the keys matters.
    EXPECT_EQ(boost::json::parse(Sent()[1].body), boost::json::parse(R"({"part":4,"feature":"gacha"})"));
}

TEST_F(FeatureTutorialTest, TheCurrencyTutorialShowsItsStepsFromItsSavedStep) {
    GuidedTutorial& tutorial = MakeTutorial();
    GameObject& shop = AddButton("Shop");
    // The save has dungeonCoin at 1, so step 1 can show without step 0 before it. No feature was
    // activated beforehand; showing the step makes dungeonCoin the active one.
    tutorial.ShowCurrencyTutorial("dungeonCoin", 1, &shop, nullptr);
    RunFrames(2);
    EXPECT_EQ(Message(), "text of T_C1");
    EXPECT_EQ(Lit(tutorial), "Shop");
    EXPECT_EQ(tutorial.activeFeature, "dungeonCoin");
}

}  // namespace
}  // namespace Brennic::Ui::Tutorial
