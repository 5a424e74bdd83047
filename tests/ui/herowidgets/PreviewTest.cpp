/*
 * Drives the character preview through real pointer gestures and load calls, then reads back its
 * yaw, its models and the use counts of the hero ids. The fixture builds one preview, a separate
 * drag surface under a canvas and an anchor for the models, and the tests step the world frame by
 * frame. A drag on the surface reaches the preview's rotation state, and after release that state
 * goes on changing only as frames run. The last test applies the same gesture to a DragAccelerator
 * that turns a transform of its own.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/view/StageSeams.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Screen.h"
#include "server/manager/ServerManager.h"
#include "tests/framework/assets/AssetsTest.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/DragAccelerator.h"
#include "ui/herowidgets/HeroResources.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

using Game::View::Character3DModel;
using Utils::InternalResourceManager;

// The preview and a drag surface on a 1200-pixel-wide screen, with the hero models CH01 and LH01
// and the main character's base model on the shelf.
class PreviewTest : public AssetBundle::Testing::AssetsTest {
protected:
    PreviewTest() {
        Engine::UI::Screen::SetResolution(1200, 800);
        RegisterHeroWidgets(world());
        AddHero("CH01");
        AddHero("LH01");
        AddPart("PRB_base", "Character3DModel");
        UseShelf();
        auto config = std::make_shared<Server::ConfigAll>();
        config->MainCharacter.push_back(Server::ConfigModel::MainCharacter{.id = "main00"});
        config->PrepareData();
        auto& server = world().CreateObject("ServerManager").AddComponent<Server::ServerManager>();
        server.DataConfigs = config;
        // Replaces the dressing step with a counter, so a test can tell a fresh dressing from a
        // reuse of the model that is already dressed.
        Game::View::StageSeams::Current().initMainCharacter = [this](Character3DModel&, const auto&, bool) {
            ++dressings;
        };
        preview = Engine::Instantiate(world().resources().LoadTemplate("Character3DViewUI"))
                      .GetComponent<Character3DViewUI>();
        world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        Engine::GameObject& screen = Engine::GameObject::CreateUI("Screen");
        screen.AddComponent<Engine::UI::Canvas>();
        surface = &Engine::Instantiate(world().resources().LoadTemplate("Character3DViewImage"),
                                       &screen.transform());
        anchor = &world().CreateObject("Anchor").transform();
        RunFrames(1);
    }
    float Yaw() const { return preview->rotation.currentRotateAngle; }
    // An id with no entry and an id counted down to zero both read as 0, so a test can ask about a
    // hero before its first load or after its release.
    static int Uses(const std::string& id) {
        const int* count = InternalResourceManager::FollowerUsing().Find(id);
        return count ? *count : 0;
    }

    Character3DViewUI* preview = nullptr;
    Engine::GameObject* surface = nullptr;
    Engine::Transform* anchor = nullptr;
    int dressings = 0;
};

TEST_F(PreviewTest, ADragTurnsByItsTravelClampedAndTheInertiaRunsOutInAboutASecond) {
    preview->LoadCharacter("CH01", anchor);
    RunFrames(1);
    auto drag = Engine::UI::PointerGesture::Press(*surface, Engine::Vector2(600, 400));
    drag.Drag(Engine::Vector2(1, 0));  // begins the drag where the finger is: no turn yet
    EXPECT_FLOAT_EQ(Yaw(), 0);
    // On the 1200-pixel screen 50 pixels to the right give -10 degrees, so the yaw falls as the
    // finger moves right. At that rate 400 pixels would give -80, which is why the next step meets
    // the clamp.
    drag.Drag(Engine::Vector2(50, 0));
    EXPECT_FLOAT_EQ(Yaw(), -10);
    drag.Drag(Engine::Vector2(400, 0));
    EXPECT_FLOAT_EQ(Yaw(), -40);  // the second event is clamped to 30
    drag.Release();
    RunFrames(1);
    EXPECT_FLOAT_EQ(Yaw(), -70);  // 30 in the first frame
    // Together with the frame above this makes 29 frames since the release, with the inertia still
    // running. Three more make 32, by which time it has ended.
    RunFrames(28);
    EXPECT_TRUE(preview->rotation.isFreeRotating);
    RunFrames(3);
    EXPECT_FALSE(preview->rotation.isFreeRotating);
    const float stopped = Yaw();
    // The steps shrink from 30 to nothing over about 31 frames, so their sum is close to a
    // triangle: 30 * 31 / 2 = 465, which ends near -505. The yaw is not wrapped into one turn
    // here.
    EXPECT_NEAR(stopped, -40 - 30 * 31 / 2.0f, 20);
    RunFrames(2);
    EXPECT_FLOAT_EQ(Yaw(), stopped);

    // A new drag stops the inertia at once.
    auto again = Engine::UI::PointerGesture::Press(*surface, Engine::Vector2(600, 400));
    again.Drag(Engine::Vector2(-400, 0));
    again.Release();
    RunFrames(2);
    auto hold = Engine::UI::PointerGesture::Press(*surface, Engine::Vector2(600, 400));
    hold.Drag(Engine::Vector2(0, 1));
    // Read after the new drag has begun and before another frame runs, so an equal value three
    // frames later means nothing turns the model under a resting finger.
    const float held = Yaw();
    RunFrames(3);
    EXPECT_FLOAT_EQ(Yaw(), held);
    hold.Release();
}

TEST_F(PreviewTest, TheLoaderKeepsOneHeroAndTheMainCharacterBuiltOnce) {
    preview->LoadCharacter("CH01", anchor);
    // The reference turns false once its model is destroyed, which lets the test see the hero go
    // without touching a dead object.
    Engine::Ref<Character3DModel> hero(preview->CurrentModel());
    ASSERT_TRUE(hero);
    EXPECT_EQ(Uses("CH01"), 1);
    // Any yaw other than 0 would do: it makes the reset by the second load visible.
    preview->ForceRotateAngle(75);
    preview->LoadCharacter("CH01", anchor);  // the same id: kept, yaw back to 0
    EXPECT_EQ(preview->CurrentModel(), hero.Get());
    EXPECT_EQ(Yaw(), 0);
    EXPECT_EQ(Uses("CH01"), 1);

    preview->LoadMainCharacter(anchor, false);  // the very first call dresses all the same
    RunFrames(1);
    EXPECT_FALSE(hero);  // the hero was released and destroyed
    EXPECT_EQ(Uses("CH01"), 0);
    Engine::Ref<Character3DModel> main(preview->MainCharacter3DModel());
    ASSERT_TRUE(main);
    EXPECT_EQ(dressings, 1);
    preview->LoadMainCharacter(anchor, false);
    EXPECT_EQ(dressings, 1);
    // True forces a new dressing on the model that is kept, while false dresses only when that has
    // not been done yet.
    preview->LoadMainCharacter(anchor, true);
    EXPECT_EQ(dressings, 2);

    preview->LoadCharacter("LH01", anchor);  // a hero hides the main character and keeps it
    EXPECT_EQ(preview->MainCharacter3DModel(), main.Get());
    EXPECT_FALSE(main->gameObject().activeSelf());
    EXPECT_EQ(Uses("LH01"), 1);
    preview->LoadMainCharacter(anchor, false);
    EXPECT_EQ(preview->MainCharacter3DModel(), main.Get());
    EXPECT_TRUE(main->gameObject().activeSelf());

    preview->LoadCharacter("NOPE");  // a hero without a model: logged, nothing shown
    EXPECT_EQ(preview->CurrentModel(), nullptr);
    EXPECT_TRUE(log().Contains("NOPE"));
}

TEST_F(PreviewTest, TheAcceleratorTurnsItsTransformWithTheSameMaths) {
    Engine::GameObject& screen = Engine::GameObject::CreateUI("Boss");
    screen.AddComponent<Engine::UI::Canvas>();
    Engine::GameObject& pad = Engine::GameObject::CreateUI("Pad", &screen.transform());
    pad.AddComponent<Engine::UI::Image>();
    auto& accelerator = pad.AddComponent<DragAccelerator>();
    Engine::Transform& model = world().CreateObject("Model").transform();
    accelerator.rootRotateTransform = &model;
    std::vector<float> raised;
    accelerator.onDragValue = [&](float angle) { raised.push_back(angle); };
    RunFrames(1);
    // Drops whatever the accelerator reported during its first frame, so that the list holds the
    // values of the gesture alone.
    raised.clear();
    EXPECT_TRUE(
        Engine::UI::Drag(pad, {Engine::Vector2(1, 0), Engine::Vector2(50, 0), Engine::Vector2(400, 0)}));
    // The callback gets the running angle and not the step: 0 at the start, -10 after 50 pixels,
    // then -40 because the last step is cut to 30.
    EXPECT_EQ(raised, (std::vector<float>{0, -10, -40}));
    // Euler angles read back from a transform lie between 0 and 360, so -40 comes back as 320.
    EXPECT_NEAR(model.localEulerAngles().y, 320, 0.01);
    EXPECT_NEAR(accelerator.rotation.currentRotateAngle, 320, 0.01);  // re-read from the transform
    RunFrames(1);
    // The inertia goes on from the re-read angle: 320 - 30 = 290 after one frame.
    EXPECT_NEAR(accelerator.rotation.currentRotateAngle, 290, 0.01);
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
