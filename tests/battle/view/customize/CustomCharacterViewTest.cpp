/*
 * Plays through the character creation screen as a user would, from random looks and a name to the
 * choice of class and the save. The fixture boots a world with sample bundles, the screen stack, a
 * tutorial and a scripted game server; tests tap widgets by path and then check the screen's data,
 * the 3D preview, the request sent and the player document. Opening the screen yields a task that
 * stays pending until the save succeeds, so the tests hold it and watch it. Server answers are
 * queued before the tap that sends the request.
 */
#include "battle/view/customize/CustomCharacterView.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "battle/view/StageSeams.h"
#include "battle/view/customize/CustomCharacterScreen.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/ResourceManager.h"
#include "framework/effects/EffectManager.h"
#include "framework/icons/IconManager.h"
#include "framework/pools/PoolManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/ui/OverlayMessageBox.h"
#include "framework/ui/PopupMessage.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerSeams.h"
#include "tests/battle/logic/BattleFixture.h"
#include "tests/battle/view/StageFixture.h"
#include "tests/framework/assets/BundleShelf.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/server/manager/ScriptedServerFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using namespace std::chrono_literals;
using Global = Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using Sounds = External::SoundManager::SoundManager;

// Name of the screen's root object; the lookups by name and by widget path both start from it.
constexpr const char* kRoot = "s_character_customize";

// A tutorial that shows the messages of its part when asked.
class GuidedTutorial final : public TutorialManager {
public:
    // The messages count as shown for the current part alone, so a test steers the screen by
    // setting `tutorialPart`: at 1 it waits for the greeting, at 0 or 3 it does not.
    bool QuickCheckTutorial(int part, Engine::GameObject*) override { return part == tutorialPart; }
};

// The creation screen in a world with the sample bundles, icons, sounds, the screen stack with its
// message boxes, a tutorial at part 1 and a server manager that talks to the scripted game server.
class CustomCharacterViewTest
    : public Server::Testing::WithScriptedGameServer<Engine::Testing::NetWorldTest> {
protected:
    // The player document is made first because the server manager is built around it. Both hold
    // the same object, which lets a test read what a save has written.
    CustomCharacterViewTest()
        : player_(std::make_shared<Server::SaveModel::User>(StageContent::StartingPlayer())) {
        // Scenes, resource kinds and startup hooks are registered ahead of Boot, and the managers
        // they provide are used only after it.
        world().RegisterScene("s_empty", [] {});
        StageContent::RegisterKinds(world());
        AssetBundle::ResourceManager::AddStartupHook(world());
        External::PoolManager::AddStartupHook(world());
        External::Effect::EffectManager::AddStartupHook(world());
        Ui::RegisterFrameworkResources(world());
        RegisterCustomCharacterScreen(world());
        world().Boot("s_empty");
        RunFrames(1);
        // The shelf's bundles must be in the cache before the manifest that lists them is loaded,
        // and the IconManager object below is loaded through the resource manager after that.
        AssetBundle::Testing::BundleShelf shelf;
        StageContent::AddSampleBundles(shelf);
        shelf.WriteCache(dataPath());
        AssetBundle::ResourceManager::Instance()->ReloadManifest(shelf.ManifestJson());

        world().DontDestroyOnLoad(
            world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>().gameObject());
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        Engine::Instantiate(world().resources().LoadTemplate("SoundManager"));
        Engine::Instantiate(AssetBundle::ResourceManager::Instance()->LoadObject("IconManager"));
        tutorial_ = &world().CreateObject("TutorialManager").AddComponent<GuidedTutorial>();
        tutorial_->tutorialPart = 1;
        server_ = &StageContent::MakeServerManager(player_);
        // The server manager's touch blocker starts hidden and fully transparent, as a child of
        // the manager.
        Engine::GameObject& layer = world().CreateObject("BlockTouch", &server_->transform());
        layer.AddComponent<Engine::UI::CanvasGroup>().alpha = 0;
        layer.SetActive(false);
        server_->blockTouchCanvasGroup = layer.GetComponent<Engine::UI::CanvasGroup>();
        // Counting the calls lets a test tell one hiding of the overlay from none or several.
        StageSeams::Current().hideOverlayMenu = [this] { ++overlayHidden; };
        Engine::Instantiate(world().resources().LoadTemplate("Setting/SceneManager"));
        RunFrames(1);
    }

    // Opens the screen as the loading flow does: full screen, no data, shown at once; then, unless
    // told otherwise, the tutorial's greeting ends.
    void Open(bool greet = true) {
        // The task is kept in a member because it outlasts this call: it completes with the save
        // and not when the screen appears.
        opening_ = Screens::Instance()->AsyncView(Global::SceneName::MainCharacterCustomization, true,
                                                  nullptr, true);
        ASSERT_TRUE(RunUntil([&] { return Screen() && Screen()->isInitialized; }, 30, "the screen"));
        RunFrames(1);
        // Without the greeting the canvas and the 3D view stay off while the tutorial is at part
        // 1.
        if (greet)
            StepEnds(CustomCharacterView::GreetingStep);
    }
    // Reports a finished step to whoever listens on `OnCompletePartId`; `tutorialPart` itself does
    // not change.
    void StepEnds(int step) {
        tutorial_->OnCompletePartId.Deliver("a tutorial step", [step](auto& listener) { listener(step); });
    }
    // The screen is looked up anew on each call, so the result is null before the first opening
    // and again after the root is destroyed.
    CustomCharacterView* Screen() {
        Engine::GameObject* root = world().Find(kRoot, true);
        return root ? root->GetComponent<CustomCharacterView>() : nullptr;
    }
    CustomCharacterView& screen() { return *Screen(); }
    // An empty path stands for the screen's root itself, which the tests use to see whether the
    // screen is shown.
    Engine::GameObject& Widget(const std::string& path) {
        Engine::GameObject* found = FindByPath(std::string(kRoot) + "/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The result tells whether the tap was taken: a button that is not interactable gives false.
    bool Tap(const std::string& path) { return Engine::UI::Tap(Widget(path)); }
    std::string Name() {
        return Widget("Canvas/Customize/Name").GetComponent<Engine::UI::InputField>()->text();
    }
    void SetName(const std::string& name) {
        Widget("Canvas/Customize/Name").GetComponent<Engine::UI::InputField>()->SetText(name);
    }
    // The toggle at `index` of a list of choices under "Canvas/Customize".
    Engine::UI::Toggle& Choice(const std::string& list, size_t index) {
        return *Widget("Canvas/Customize/" + list)
                    .transform()
                    .GetChild(index)
                    ->gameObject()
                    .GetComponent<Engine::UI::Toggle>();
    }
    // Collects the indices of the toggles that are on, in ascending order; a list of exclusive
    // choices should give exactly one.
    std::vector<size_t> OnIn(const std::string& list) {
        std::vector<size_t> on;
        Engine::Transform& holder = Widget("Canvas/Customize/" + list).transform();
        for (size_t i = 0; i < holder.childCount(); ++i)
            if (holder.GetChild(i)->gameObject().GetComponent<Engine::UI::Toggle>()->isOn())
                on.push_back(i);
        return on;
    }
    Character3DModel& Preview() { return *screen().character3DModel; }
    // Hair and head gear share this slot: the resource starts with "PRB_M_HR" for a man's hair and
    // reads like "PRB_M_H0101" for a helmet. A preview without either gives an empty string.
    std::string HairSlot() { return Preview().currentHair ? Preview().hairResource : std::string(); }
    // Past the looks: a valid name and Next.
    void ToClassPhase() {
        SetName("Arden Vale");
        ASSERT_TRUE(Tap("Canvas/Next"));
        ASSERT_TRUE(screen().isChoosingClass);
    }
    bool BoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }
    bool PressBox() { return Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")); }
    Engine::UI::Button& Next() { return *Widget("Canvas/Next").GetComponent<Engine::UI::Button>(); }

    std::shared_ptr<Server::SaveModel::User> player_;
    Server::ServerManager* server_ = nullptr;
    GuidedTutorial* tutorial_ = nullptr;
    Engine::Task<void> opening_;
    int overlayHidden = 0;
};

TEST_F(CustomCharacterViewTest, TheScreenOpensOnItsLooksWithEveryChoiceBuiltAndWaitsForTheSave) {
    // At part 0 the screen has no greeting to wait for.
    tutorial_->tutorialPart = 0;
    Open();
    EXPECT_EQ(overlayHidden, 1);
    EXPECT_EQ(Sounds::Instance()->currentBgMusic, Sounds::BgmId::CustomizeCharacter);
    EXPECT_FALSE(screen().IsAsyncComplete);
    // Being initialised and visible does not complete the opening.
    EXPECT_FALSE(opening_.IsCompleted()) << "the loading flow waits until the character is saved";
    EXPECT_TRUE(Widget("Canvas/Customize").activeSelf());
    EXPECT_FALSE(Widget("Canvas/ChooseClass").activeSelf());

    const std::pair<const char*, size_t> lists[] = {{"Faces", 7},       {"Hairs", 7},      {"Tattoos", 7},
                                                    {"HairColors", 5},  {"SkinColors", 3}, {"EyeColors", 4},
                                                    {"TattooColors", 7}};
    for (const auto& [list, count] : lists) {
        EXPECT_EQ(Widget(std::string("Canvas/Customize/") + list).transform().childCount(), count) << list;
        // The picks are random, so the test checks how many toggles are on and reads the chosen
        // index back later instead of expecting a fixed one.
        EXPECT_EQ(OnIn(list).size(), 1u) << list << ": random looks pick one of each";
    }
    // Labels count from 1, so index 4 reads "5"; the label or colour swatch is the toggle's third
    // child.
    EXPECT_EQ(Choice("Faces", 4).transform().GetChild(2)->gameObject().GetComponent<Engine::UI::Text>()->text,
              "5");
    EXPECT_EQ(Choice("HairColors", 3)
                  .transform()
                  .GetChild(2)
                  ->gameObject()
                  .GetComponent<Engine::UI::Image>()
                  ->color,
              Engine::Color(0xB2 / 255.0f, 0x3A / 255.0f, 0x2C / 255.0f, 1));
    EXPECT_FALSE(Name().empty());
    EXPECT_LE(Name().size(), 12u);
    // The preview wears the warrior's items with the head gear hidden, and the looks picked.
    EXPECT_EQ(screen().mainCharacterData.weaponInventoryId, "gen-W0101");
    EXPECT_EQ(screen().mainCharacterData.armorInventoryId, "gen-A0201");
    EXPECT_EQ(screen().mainCharacterData.headGearInventoryId, "gen-H0101");
    EXPECT_EQ(screen().mainCharacterData.level, 1);
    EXPECT_EQ(Preview().currentWeaponId, "W0101");
    // Face and hair ids count from 1 as well: toggle 0 is face "1" and hair "PRB_M_HR1".
    EXPECT_EQ(Preview().currentFaceId, std::to_string(OnIn("Faces").front() + 1));
    EXPECT_EQ(HairSlot(), "PRB_M_HR" + std::to_string(OnIn("Hairs").front() + 1));
    EXPECT_EQ(Widget("Canvas/ChooseClass/Description").GetComponent<Engine::UI::Text>()->text,
              "CLASS_DESC_WARRIOR");
    EXPECT_EQ(Widget("Canvas/ChooseClass/AvatarRanger").GetComponent<Engine::UI::Image>()->sprite,
              "char_big_Main_H02");
    EXPECT_EQ(Widget("Canvas/ChooseClass/AvatarMage").GetComponent<Engine::UI::Image>()->sprite,
              "char_big_Main_H03");

    // The back key cannot leave the screen.
    world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape);
    RunFrames(2);
    EXPECT_EQ(Screens::Instance()->Top(), Screen());
    EXPECT_TRUE(Widget("").activeSelf());
}

TEST_F(CustomCharacterViewTest, ANameOutsideTheRulesShowsTheNoticeAndAValidOneLeadsToTheClasses) {
    Open();
    // Taking the word from the sample configuration keeps the case banned even if that list
    // changes.
    const std::string banned = Brennic::Testing::SampleConfig().BanWords.front().word;
    struct Case {
        std::string name;
        bool valid;
    };
    // Two letters are too few, a hyphen is not accepted, and a banned word fails even behind
    // another word; letters, a space and digits pass. The valid name has to come last because it
    // leaves the page that holds the name field.
    const Case cases[] = {{"ab", false}, {"Ab-cd", false}, {"Sir " + banned, false}, {"Arden 12", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetName(c.name);
        ASSERT_TRUE(Tap("Canvas/Next"));
        RunFrames(3);
        auto* top = Screens::Instance()->Top();
        ASSERT_NE(top, nullptr);
        if (!c.valid) {
            ASSERT_EQ(top->SceneName(), Global::SceneName::PopupMessage);
            auto* box = dynamic_cast<Ui::PopupMessage*>(top);
            EXPECT_EQ(box->titleText->text, "STRING_NOTICE");
            EXPECT_EQ(box->messageText->text, "STRING_INVALID_NAME");
            EXPECT_EQ(box->yesText->text, "STRING_CONFIRMATION");
            EXPECT_FALSE(box->noButton->gameObject().activeSelf());
            EXPECT_FALSE(screen().isChoosingClass);
            // The notice must be closed before the next case, which expects to find either a new
            // notice or the screen itself on top.
            Screens::Instance()->Close();
            RunFrames(2);
        } else {
            EXPECT_EQ(top, Screen());
            EXPECT_TRUE(screen().isChoosingClass);
            EXPECT_TRUE(Widget("Canvas/ChooseClass").activeSelf());
            EXPECT_FALSE(Widget("Canvas/Customize").activeSelf());
            EXPECT_TRUE(screen().mainCharacterData.isShowHeadGear);
            // Entering the classes shows the head gear, so the warrior's helmet replaces the hair
            // in the shared slot.
            EXPECT_EQ(HairSlot(), "PRB_M_H0101");
        }
    }
}

TEST_F(CustomCharacterViewTest, ARandomNameIsCutToTwelveAndTheNextOneFollowsTheSex) {
    Open();
    // With one entry in each list the random choice has a single outcome.
    screen().firstMaleNameBase = {"Maximilianus"};
    screen().firstFemaleNameBase = {"Alys"};
    screen().lastNameBase = {"Blackwood"};
    ASSERT_TRUE(Tap("Canvas/Customize/RandomName"));
    // The full name "Maximilianus Blackwood" has 22 characters, and its first 12 are exactly the
    // first name.
    EXPECT_EQ(Name(), "Maximilianus");

    SetName("Kept Name");
    ASSERT_TRUE(Tap("Canvas/Customize/Gender/Female"));
    EXPECT_EQ(screen().gender, "female");
    // Switching the sex swaps the body and weapon models at once but leaves the typed name alone;
    // the female list is used at the next request for a random name.
    EXPECT_EQ(Name(), "Kept Name") << "the name stays";
    EXPECT_EQ(Preview().currentSex, Server::Enum::Sex::Female);
    EXPECT_EQ(Preview().bodyResource, "PRB_F_A0201");
    EXPECT_EQ(Preview().weaponResource, "PRB_F_W0101");
    ASSERT_TRUE(Tap("Canvas/Customize/RandomName"));
    // "Alys Blackwood" has 14 characters, so the last two are dropped.
    EXPECT_EQ(Name(), "Alys Blackwo");
}

TEST_F(CustomCharacterViewTest, AnotherSkinRecoloursTheTattooSwatchesAndTheChosenTattooColour) {
    Open();
    const Server::ConfigAll& config = Brennic::Testing::SampleConfig();
    // Shades are stored per tattoo colour and skin, under keys such as "TC003-SKIN02", as hex
    // digits to which the "#" and a full alpha are added here.
    auto shade = [&](const std::string& id) {
        Engine::Color color;
        Engine::Color::TryParseHtmlString("#" + config.TattooColorRef.At(id).color + "FF", color);
        return color;
    };
    // The opening looks are random, so both colours are set first to give a known start.
    Choice("SkinColors", 0).SetIsOn(true);
    Choice("TattooColors", 2).SetIsOn(true);
    EXPECT_EQ(screen().mainCharacterModel.CharOutSide->TattooColorId, "TC003");
    // Changing the skin keeps the tattoo colour's id, TC003, and changes the shade that the id
    // stands for.
    Choice("SkinColors", 1).SetIsOn(true);
    EXPECT_EQ(screen().mainCharacterModel.CharOutSide->SkinColorId, "SKIN02");
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Choice("TattooColors", i)
                      .transform()
                      .GetChild(2)
                      ->gameObject()
                      .GetComponent<Engine::UI::Image>()
                      ->color,
                  shade("TC00" + std::to_string(i + 1) + "-SKIN02"))
            << i;
    }
    const Engine::MaterialPtr face =
        Preview().currentFace->GetComponent<Engine::Renderer>()->sharedMaterial();
    EXPECT_EQ(face->GetColor(Character3DModel::PropertyTattooColor), shade("TC003-SKIN02"));
    // Guards the check above: if both skins had the same shade, a preview that was never
    // recoloured would pass too.
    EXPECT_NE(shade("TC003-SKIN02"), shade("TC003-SKIN01"));
    EXPECT_EQ(OnIn("SkinColors"), std::vector<size_t>{1});
}

TEST_F(CustomCharacterViewTest, BackFromTheClassesHidesTheHeadGearAndKeepsTheClass) {
    Open();
    ToClassPhase();
    ASSERT_TRUE(Tap("Canvas/ChooseClass/Ranger"));
    EXPECT_EQ(screen().mainCharacterData.weaponInventoryId, "gen-W0201");
    EXPECT_EQ(HairSlot(), "PRB_M_H0201");
    ASSERT_TRUE(Tap("Canvas/ChooseClass/Back"));
    EXPECT_FALSE(screen().isChoosingClass);
    EXPECT_TRUE(Widget("Canvas/Customize").activeSelf());
    EXPECT_FALSE(screen().mainCharacterData.isShowHeadGear);
    // A search limited to position 0 tests for the prefix; the R tells hair apart from a helmet
    // such as "PRB_M_H0201".
    EXPECT_EQ(HairSlot().rfind("PRB_M_HR", 0), 0u);
    // Back hides the helmet and keeps its id, so the ranger's choice is still there when the
    // classes are opened again.
    EXPECT_EQ(screen().mainCharacterData.headGearInventoryId, "gen-H0201");
    EXPECT_EQ(Preview().currentWeaponId, "W0201");
}

TEST_F(CustomCharacterViewTest, ASuccessfulSaveSendsOneRequestThenCompletesTheTutorialPartAndCloses) {
    Open();
    SetName("Mira Stone");
    ASSERT_TRUE(Tap("Canvas/Next"));
    ASSERT_TRUE(Tap("Canvas/ChooseClass/Mage"));
    // The looks are copied before the save, so the request and the document are compared with what
    // was on the screen when Next was tapped.
    const Model::CharacterModel::CharacterOutSide looks = *screen().mainCharacterModel.CharOutSide;
    // The delay leaves time to try Next and Back while the request is still under way; an
    // immediate answer could end the save first.
    AnswerAfter(600, "{}");
    ASSERT_TRUE(Tap("Canvas/Next"));
    EXPECT_FALSE(Next().interactable) << "Next waits for the save";
    EXPECT_FALSE(Tap("Canvas/Next"));
    screen().OnNextButtonClicked();  // even a call that gets through sends nothing more
    Tap("Canvas/ChooseClass/Back");
    EXPECT_TRUE(screen().isChoosingClass) << "Back waits for the save too";
    EXPECT_EQ(tutorial_->tutorialPart, 1) << "the part waits for the save";
    // The answer comes over a real connection, so this waits by the real clock, for up to 10
    // seconds.
    ASSERT_TRUE(RunUntilReal([&] { return opening_.IsCompleted(); }, 10s, "the save"));

    const std::vector<Server::Testing::PeerRequest> sent = Sent();
    // The second tap, the direct call to the handler and Back must not have sent anything more.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/user/customize.main.character");
    const boost::json::object body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("faceId").as_string(), looks.FaceId);
    EXPECT_EQ(body.at("tattooColorId").as_string(), looks.TattooColorId);
    EXPECT_EQ(body.at("weaponInventoryId").as_string(), "gen-W0501");
    EXPECT_EQ(body.at("armorInventoryId").as_string(), "gen-A0101");
    EXPECT_EQ(body.at("headGearInventoryId").as_string(), "gen-H0301");
    EXPECT_EQ(body.at("nickName").as_string(), "Mira Stone");
    EXPECT_EQ(body.at("sexIndex").as_int64(), 0);

    const Server::SaveModel::MainCharacterData& saved = player_->mainCharacter;
    EXPECT_EQ(saved.nickName, "Mira Stone");
    EXPECT_EQ(saved.faceId, looks.FaceId);
    EXPECT_EQ(saved.skinColorId, looks.SkinColorId);
    EXPECT_EQ(saved.weaponInventoryId, "gen-W0501");
    // The screen's own data has level 1, so writing it over the whole document would have lost the
    // player's 3.
    EXPECT_EQ(saved.level, 3) << "only the chosen fields are written";
    EXPECT_EQ(tutorial_->tutorialPart, 2);
    EXPECT_TRUE(screen().IsAsyncComplete);
    EXPECT_FALSE(Widget("").activeSelf()) << "the screen closed";
    // The tutorial part moves on and the screen leaves the stack, which ends up empty.
    EXPECT_EQ(Screens::Instance()->Top(), nullptr);
}

TEST_F(CustomCharacterViewTest, AFailedSaveShowsTheErrorBoxAndLeavesTheClassesForAnotherTry) {
    Open();
    ToClassPhase();
    // This is a copy and not a reference, since the comparison below needs the values from before
    // the failed save.
    const Server::SaveModel::MainCharacterData before = player_->mainCharacter;
    Answer(R"({"errorMessage":"STRING_NAME_TAKEN","errorCode":4000500})", 400);
    ASSERT_TRUE(Tap("Canvas/Next"));
    ASSERT_TRUE(RunUntilReal([&] { return BoxShown(); }, 10s, "the error box"));
    // Next stays off while the error box is open, so a second request cannot start behind it.
    EXPECT_FALSE(Next().interactable);
    EXPECT_EQ(tutorial_->tutorialPart, 1);
    EXPECT_FALSE(screen().IsAsyncComplete);
    EXPECT_TRUE(screen().isChoosingClass);
    EXPECT_EQ(player_->mainCharacter.nickName, before.nickName);
    ASSERT_TRUE(PressBox());
    RunFrames(2);
    EXPECT_TRUE(Next().interactable);

    Answer("{}");
    ASSERT_TRUE(Tap("Canvas/Next"));
    ASSERT_TRUE(RunUntilReal([&] { return screen().IsAsyncComplete; }, 10s, "the second save"));
    // One failed and one successful try make two requests, and the tutorial part advances once,
    // from 1 to 2.
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(tutorial_->tutorialPart, 2);
}

TEST_F(CustomCharacterViewTest, AFailingErrorBoxGivesNextBackAndASaveThatOutlivesItsScreenStillCounts) {
    Open();
    ToClassPhase();
    // A sign-out answer whose restart road breaks: the box's failure is logged, Next comes back.
    Server::ServerSeams::Current().closeRealtimeConnection = []() -> Engine::Task<void> {
        throw std::runtime_error("the realtime link broke");
        // This is never reached, but it makes the lambda a coroutine, so the exception goes into
        // the returned task instead of leaving the call directly.
        co_return;
    };
    Answer(R"({"errorMessage":"STRING_SIGNED_OUT","errorCode":4000001})", 400);
    ASSERT_TRUE(Tap("Canvas/Next"));
    ASSERT_TRUE(RunUntilReal([&] { return BoxShown(); }, 10s, "the error box"));
    ASSERT_TRUE(PressBox());
    // Next must come back even though the box's own handling failed, or the player would be stuck
    // on the page.
    ASSERT_TRUE(RunUntil([&] { return Next().interactable; }, 30, "Next again"));
    EXPECT_TRUE(log().Contains("the realtime link broke"));
    EXPECT_EQ(tutorial_->tutorialPart, 1);
    // The broken seam is removed so that it cannot disturb the save that follows.
    Server::ServerSeams::Current().closeRealtimeConnection = nullptr;

    // The screen goes while the server takes the character: the player document and the tutorial
    // follow the server all the same.
    AnswerAfter(400, "{}");
    ASSERT_TRUE(Tap("Canvas/Next"));
    // The screen is destroyed while its request waits for the delayed answer, so the code that
    // finishes the save must not touch the screen any more.
    world().Destroy(*world().Find(kRoot, true));
    RunFrames(2);
    ASSERT_EQ(Screen(), nullptr);
    // With the screen gone, the tutorial part is the sign that the save has finished.
    ASSERT_TRUE(RunUntilReal([&] { return tutorial_->tutorialPart == 2; }, 10s, "the save"));
    EXPECT_EQ(player_->mainCharacter.nickName, "Arden Vale");
    // No class was tapped, so the warrior's weapon from the opening is what gets saved.
    EXPECT_EQ(player_->mainCharacter.weaponInventoryId, "gen-W0101");
}

TEST_F(CustomCharacterViewTest,
       DuringTheFirstTutorialPartTheScreenWaitsForTheGreetingAndASecondOpeningKeepsTheChoices) {
    Open(false);
    EXPECT_FALSE(screen().mainCanvas->enabled());
    EXPECT_FALSE(screen().root3DView->gameObject().activeSelf());
    // Any step other than the greeting must leave the screen hidden and still listening.
    StepEnds(1004);
    EXPECT_FALSE(screen().mainCanvas->enabled());
    StepEnds(CustomCharacterView::GreetingStep);
    EXPECT_TRUE(screen().mainCanvas->enabled());
    EXPECT_TRUE(screen().root3DView->gameObject().activeSelf());
    EXPECT_EQ(tutorial_->OnCompletePartId.size(), 0u) << "it stops listening";

    ToClassPhase();
    ASSERT_TRUE(Tap("Canvas/ChooseClass/Ranger"));
    const std::string name = Name();
    const std::vector<size_t> faces = OnIn("Faces");
    // Closing hides the screen and keeps its object, so the name, looks and class can survive
    // until the next opening.
    Screens::Instance()->Close();
    RunFrames(2);
    // Past part 1 there is no greeting to wait for, so the second opening shows the canvas without
    // a tutorial step.
    tutorial_->tutorialPart = 3;
    opening_ =
        Screens::Instance()->AsyncView(Global::SceneName::MainCharacterCustomization, true, nullptr, true);
    RunFrames(3);
    EXPECT_TRUE(Widget("").activeSelf());
    EXPECT_EQ(Name(), name);
    EXPECT_EQ(OnIn("Faces"), faces);
    EXPECT_EQ(screen().mainCharacterData.weaponInventoryId, "gen-W0201");
    // The reopened screen waits for a save again, as on the first opening.
    EXPECT_FALSE(screen().IsAsyncComplete);
    EXPECT_TRUE(screen().mainCanvas->enabled());
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
