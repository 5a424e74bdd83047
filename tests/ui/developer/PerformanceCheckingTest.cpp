/*
 * Drives the performance screen inside a loaded scene and checks what it spawns, moves and
 * switches. The fixture puts recording hooks and a small content set in place before the scene
 * loads, because the first spawn happens while the scene comes up and needs both. The tests then
 * call the screen's handlers directly and read back its public fields, the recorded models, the
 * world's time and quality settings, and the log. Fighters are replaced by a new spawn, so
 * anything read from one belongs to the spawn that made it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/ground/CameraTarget.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/ui/developer/DeveloperTest.h"
#include "ui/developer/DeveloperResources.h"
#include "ui/developer/PerformanceChecking.h"

namespace Brennic::Ui::Testing {
namespace {

// The performance scene with two columns offering three heroes and one the hero table lacks; the
// fighter view records the models
// it was spawned from and whether it runs.
class PerformanceCheckingTest : public DeveloperTest {
protected:
    PerformanceCheckingTest() {
        auto& hooks = world().Get<PerformanceFighterHooks>();
        // Puts the fighter where its model says, since the moving test later reads the transform,
        // and keeps the shared model so that it stays readable after the fighter is gone.
        hooks.spawn = [this](Engine::GameObject& fighter,
                             const std::shared_ptr<Game::Model::CharacterModel>& model) {
            fighter.transform().SetPosition(model->Position);
            spawned.push_back(model);
        };
        hooks.setRun = [this](Engine::GameObject&, bool isRun) { runs.push_back(isRun); };
        PerformanceContent content;
        // The order fixes the dropdown indexes: EB02 is option 1 and GHOST is option 3, which a
        // later test selects by number.
        content.availableCharacterIds = {"CH01", "EB02", "LM03", "GHOST"};
        auto avatars = std::make_shared<Engine::SpriteAtlas>("avatars");
        // EB02 gets no sprite on purpose, so option 1 of the dropdown shows how a missing avatar
        // is handled.
        for (const char* id : {"CH01", "LM03"})
            avatars->Add(
                std::make_shared<const Engine::Sprite>(id, nullptr, Engine::UI::Rect(), Engine::Vector2()));
        content.avatarAtlas = avatars;
        content.columns = 2;
        content.effectFx1 = Engine::MakeTemplate("Sparks", [](Engine::GameObject&) {});
        RegisterDeveloperResources(world(), content);
        world().LoadSceneAsync("s_performance");
        // The scene root must exist before the next line, which uses the result of FindByPath
        // without a check.
        RunFrames(2);
        screen = FindByPath("s_performance")->GetComponent<PerformanceChecking>();
    }

    std::vector<std::shared_ptr<Game::Model::CharacterModel>> spawned;
    std::vector<bool> runs;
    PerformanceChecking* screen = nullptr;
};

TEST_F(PerformanceCheckingTest, TheFirstSpawnMakesFiveOfTheSecondHeroPerColumnOnAGrid) {
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(spawned.size(), 10u);
    for (size_t i = 0; i < spawned.size(); ++i) {
        const auto& model = *spawned[i];
        EXPECT_EQ(model.IdInConfig, "EB02");
        EXPECT_EQ(model.IdInGame, "Player0");  // every fighter of one spawn
        EXPECT_EQ(model.SlotIndex, 0);
        // Models arrive column by column, five to a column. Index 7 gives column 7 / 5 = 1 and row
        // 7 % 5 = 2, so its position is (1.8, 0, 7.2).
        const float column = static_cast<float>(i / 5);
        const float row = static_cast<float>(i % 5);
        EXPECT_EQ(model.Position, Engine::Vector3(1.8f * column, 0, 3.6f * row)) << i;
    }
    EXPECT_EQ(screen->characterAmountText[0]->text, "5");
    ASSERT_EQ(screen->characterIdDropdown[1]->options.size(), 4u);
    EXPECT_EQ(screen->characterIdDropdown[1]->options[0].image, "CH01");
    EXPECT_EQ(screen->characterIdDropdown[1]->options[1].image, "");  // no avatar for it
    EXPECT_EQ(world().Get<Engine::QualitySettings>().qualityLevel, 2);
    EXPECT_EQ(world().time().vSyncCount, 0);
    EXPECT_EQ(world().time().targetFrameRate, -1);
}

TEST_F(PerformanceCheckingTest, AColumnAtZeroStaysThereAndASecondSpawnReplacesTheFirst) {
    // Seven taps on an amount of 5: the fifth reaches 0 and the last two must not take it below.
    for (int i = 0; i < 7; ++i)
        screen->OnDecreaseAmountClicked(0);
    EXPECT_EQ(screen->characterAmounts[0], 0);
    EXPECT_EQ(screen->characterAmountText[0]->text, "0");
    // Column 1 goes from 5 to 6, which is where the 6 fighters of the next spawn come from.
    screen->OnIncreaseAmountClicked(1);
    screen->OnDecreaseAmountClicked(9);  // no such column

    // There is one effect per standing fighter. The changed amounts count only from the next
    // spawn, so this is still ten.
    screen->OnShowEffect1(true);
    ASSERT_EQ(screen->effectObjects1.size(), 10u);
    // Copied before the respawn, because the screen's own list is about to be filled with the new
    // fighters.
    std::vector<Engine::Ref<Engine::GameObject>> first = screen->spawnedCharacterViews;
    spawned.clear();
    screen->OnSpawnButtonClicked();
    RunFrames(1);
    for (const auto& fighter : first)
        EXPECT_FALSE(fighter);
    EXPECT_EQ(spawned.size(), 6u);  // column 1 only
    // The effects went with their fighters; the list is rebuilt only when switched again.
    for (const auto& effect : screen->effectObjects1)
        EXPECT_FALSE(effect);
    // Switching on again starts a new list: 6 entries, not the 10 dead ones plus 6.
    screen->OnShowEffect1(true);
    EXPECT_EQ(screen->effectObjects1.size(), 6u);
    screen->OnShowEffect1(false);
    EXPECT_TRUE(screen->effectObjects1.empty());

    // A hero the table lacks spawns nothing in its column, with a log line.
    screen->characterIdDropdown[1]->SetValue(3);
    // Cleared first, so that an empty record speaks for this spawn alone. Column 0 is still at
    // zero and column 1 now asks for GHOST.
    spawned.clear();
    screen->OnSpawnButtonClicked();
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(log().Contains("no hero \"GHOST\" in the hero table"));
}

TEST_F(PerformanceCheckingTest, MovingOnOffOnContinuesFromWhereItStopped) {
    auto& target = world().Get<Game::Logic::CameraTarget>();
    // The first fighter stands in row 0, so it starts at z = 0 and its z is the distance it has
    // run. The reference holds because this test never respawns.
    Engine::Transform& fighter = screen->spawnedCharacterViews[0]->transform();
    screen->SetMoving(true);
    RunFrames(15);  // half a second
    const float fighterStop = fighter.position().z;
    const float cameraStop = target.GetPosition().z;
    // 100 units in 20 s is 5 units a second, so half a second gives 2.5. The tolerance of 0.2 is a
    // little more than one frame's step, 5 / 30 = 0.17.
    EXPECT_NEAR(fighterStop, 2.5f, 0.2f);
    EXPECT_NEAR(cameraStop, 2.5f, 0.2f);  // 100 units in 20 s
    screen->SetMoving(false);
    RunFrames(15);
    EXPECT_FLOAT_EQ(fighter.position().z, fighterStop);
    EXPECT_FLOAT_EQ(target.GetPosition().z, cameraStop);
    screen->SetMoving(true);
    // Three frames add about 0.5 units. Starting over from zero would fail the lower bound, and
    // counting the paused half second as run time would add 2.5 more and fail the upper one.
    RunFrames(3);
    EXPECT_GT(fighter.position().z, fighterStop);
    EXPECT_LT(fighter.position().z, fighterStop + 1);
    EXPECT_GT(target.GetPosition().z, cameraStop);
    EXPECT_EQ(runs.back(), true);
}

TEST_F(PerformanceCheckingTest, GraphicsHandlersSwitchTheSettings) {
    auto& quality = world().Get<Engine::QualitySettings>();
    struct FpsCase {
        int value;
        int cap;
    };
    for (const FpsCase& c : std::vector<FpsCase>{{1, 60}, {2, 30}, {7, 30}, {0, -1}}) {
        screen->OnMaxFpsChanged(c.value);
        EXPECT_EQ(world().time().targetFrameRate, c.cap) << c.value;
    }
    // The dropdown index is a power of two: 0, 1, 2 and 3 give 1, 2, 4 and 8 samples.
    for (int value : {0, 1, 2, 3}) {
        screen->OnMSAAValueChanged(value);
        EXPECT_EQ(quality.antiAliasing, 1 << value);
    }
    screen->OnTextureQualityChanged(2);
    EXPECT_EQ(quality.globalTextureMipmapLimit, 2);
    EXPECT_EQ(screen->textureSizeDropdown->value(), 2);

    // 420 dpi native 1080 x 1920 to 210 dpi: half the size.
    screen->SetTargetDpi(210);
    // The size scales by 210 / 420, so 1080 x 1920 becomes 540 x 960. The first label keeps the
    // native 420 dpi while the second shows the target.
    screen->ApplyCustomDPI();
    EXPECT_EQ(Engine::UI::Screen::width(), 540);
    EXPECT_EQ(Engine::UI::Screen::height(), 960);
    EXPECT_EQ(screen->dpiText->text, "540x960 dpi: 420");
    EXPECT_EQ(screen->systemSizeText->text, "1080x1920\n540x960 dpi:210\n540x960");
    screen->ModifyScreenRes(true);
    EXPECT_EQ(Engine::UI::Screen::width(), 1080);
    EXPECT_TRUE(log().Contains("current: 540 x 960 @ 60Hz"));
    // This switch leaves the resolution at 1080 x 1920 and changes only the scaling factor.
    screen->ModifyScaleDPI(false);
    EXPECT_FLOAT_EQ(quality.resolutionScalingFixedDPIFactor, 0.5f);
    EXPECT_EQ(screen->scaleDpiText->text, "1080x1920 scaleFixDPI: 0.5");

    // Light, camera, caster pass and terrain keywords have to change together. The two terrain
    // keywords are a pair, so turning one on must drop the other.
    screen->TurnRealtimeShadow(true);
    EXPECT_EQ(screen->light->shadows, Engine::LightShadows::Soft);
    EXPECT_TRUE(screen->mainCam->renderShadows);
    EXPECT_TRUE(screen->baseCharacterMat->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_TRUE(screen->baseTerrainMat->IsKeywordEnabled("ENABLE_REALTIME_SHADOW"));
    EXPECT_FALSE(screen->baseTerrainMat->IsKeywordEnabled("ENABLE_REALTIME_SHADOW_OFF"));
    screen->TurnRealtimeShadow(false);
    EXPECT_EQ(screen->light->shadows, Engine::LightShadows::None);
    EXPECT_FALSE(screen->mainCam->renderShadows);
    EXPECT_FALSE(screen->baseCharacterMat->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_TRUE(screen->baseTerrainMat->IsKeywordEnabled("ENABLE_REALTIME_SHADOW_OFF"));
}

}  // namespace
}  // namespace Brennic::Ui::Testing
