/*
 * Drives a battle camera rig frame by frame and checks how it places, turns and swings the camera.
 * The fixture supplies the target, pivot and cameras; a test then switches a configuration, moves
 * the target or sends pointer events, runs frames, and reads the rig's fields and transforms back.
 * A new configuration eases in over many frames, while a drag acts at once and holds the easing
 * off until the release. Tests that need a rig at rest call Settle first, because the field of
 * view is still easing when the fixture hands the rig over.
 */
#include "battle/view/camera/MainCamera.h"

#include <cmath>

#include "battle/logic/ground/CameraTarget.h"
#include "battle/view/StageSeams.h"
#include "battle/view/environment/EnvironmentManager.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/PointerEventData.h"
#include "server/rules/Utilities.h"
#include "tests/battle/view/camera/RigFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Setting = MainCamera::CameraSetting;
using Sounds = External::SoundManager::SoundManager;

// Begin and end events need just the finger's id, so the drag distance in pixels defaults to zero.
Engine::UI::PointerEventData Pointer(int id, float dx = 0, float dy = 0) {
    Engine::UI::PointerEventData data;
    data.pointerId = id;
    data.delta = Engine::Vector2(dx, dy);
    return data;
}

class MainCameraTest : public RigTest {
protected:
    // Runs frames until the rig rests in its current configuration.
    void Settle() { RunFrames(400); }
};

// Settle is left out because the 50.1 check needs exactly one frame since the rig was made: the
// scene's 50 plus one step of 0.1.
TEST_F(MainCameraTest, TheRigRestsFiveUpAndFiveBackLookingAboveTheTargetAndServesTheStageAndTheLogic) {
    EXPECT_TRUE(MainCamera::CameraConfig().TargetDelta == Engine::Vector3(0, 3.8456590f, 0));
    EXPECT_EQ(rig().transform().localPosition, Engine::Vector3(0, 5, -5));
    EXPECT_EQ(rig().currentConfig, &rig().normalCombatConfig);
    EXPECT_EQ(rig().transform().forward(), (LookAt() - rig().transform().position()).normalized());
    ASSERT_EQ(camera().cameraStack.size(), 2u);
    EXPECT_EQ(camera().cameraStack[0].Get(), rig().UiCamera());
    EXPECT_EQ(camera().cameraStack[1].Get(), rig().ActiveSkillCamera());
    EXPECT_EQ(MainCamera::Instane(), &rig());
    // The field of view eases from the scene's 50 on the first late step.
    for (const Engine::Camera* each : {&camera(), rig().UiCamera(), rig().ActiveSkillCamera()})
        EXPECT_FLOAT_EQ(each->fieldOfView, 50.1f);
    Engine::AudioListener* listener = rig().gameObject().GetComponent<Engine::AudioListener>();
    EXPECT_EQ(Sounds::Instance()->currentAudioListener.Get(), listener);

    StageSeams& stage = StageSeams::Current();
    EXPECT_EQ(stage.cameraTargetTransform(), &target());
    // The switch goes through the stage's seam and not the rig's own method, so it also checks
    // that the rig has hooked itself up.
    stage.changeCameraSetting(Setting::BossDungeonCombat);
    EXPECT_EQ(rig().currentConfig, &rig().bossDungeonCombatConfig);
    auto& logic = world().Get<Logic::CameraTarget>();
    // The position is shared both ways: a write by the logic moves the view's target with no frame
    // run in between, and a write to the target is what the logic reads next.
    logic.SetPosition(Engine::Vector3(0, 0, 60));
    EXPECT_EQ(target().position(), Engine::Vector3(0, 0, 60));
    target().SetPosition(Engine::Vector3(0, 0, 61));
    EXPECT_EQ(logic.GetPosition(), Engine::Vector3(0, 0, 61));

    // With the rig gone, the sound manager has to fall back to its default listener, and the seams
    // have to be empty so that nothing calls into a destroyed rig.
    world().Destroy(rig().gameObject());
    RunFrames(1);
    EXPECT_EQ(Sounds::Instance()->currentAudioListener.Get(), Sounds::Instance()->defaultAudioListener.Get());
    EXPECT_FALSE(stage.cameraTargetTransform);
    EXPECT_FALSE(stage.startCinematicBossAsync);
    EXPECT_EQ(logic.GetPosition(), Engine::Vector3(0, 0, 61)) << "the logic keeps the target's last place";
}

TEST_F(MainCameraTest, AnotherConfigurationIsReachedAtTheSetRatesPerFrameWhateverTheGameSpeed) {
    // The easing away from the scene's 50 must be over before anything is measured; the rig then
    // rests at 60, which is 15 degrees above the 45 set below.
    Settle();
    MainCamera::CameraConfig& boss = rig().bossCombatConfig;
    boss.CameraHeight = 8;
    boss.CameraDistance = 7;
    boss.FieldOfView = 45;
    boss.ComputeTargetDelta();
    // Doubled game speed must not show in the easing: steps of scaled time would be 0.2, and the
    // 15 degrees would take 75 frames instead of 150.
    Rpg::Utils::Utilities::SetTimeScaleGamePlay(2);
    rig().ChangeCameraSetting(Setting::BossCombat);
    const float step = 5 * world().time().fixedDeltaTime;  // 0.1 a frame, units or degrees
    int frames = 0;
    // The field of view is compared exactly, so the last step has to land on the configured value
    // and not swing around it.
    while (!(rig().transform().localPosition == boss.RestingPlace() &&
             rig().targetDelta == boss.TargetDelta && camera().fieldOfView == boss.FieldOfView)) {
        const Engine::Vector3 position = rig().transform().localPosition;
        const Engine::Vector3 delta = rig().targetDelta;
        const float fov = camera().fieldOfView;
        RunFrames(1);
        ASSERT_LE(Engine::Vector3::Distance(position, rig().transform().localPosition), step + 1e-4f);
        ASSERT_LE(Engine::Vector3::Distance(delta, rig().targetDelta), step + 1e-4f);
        ASSERT_LE(std::fabs(fov - camera().fieldOfView), step + 1e-4f);
        // A rig that never arrives fails here instead of looping forever.
        ASSERT_LT(++frames, 1000);
    }
    // 15 degrees of field of view at 0.1 a frame is the slowest: 150 frames, and no jump.
    EXPECT_NEAR(frames, 150, 1);
    EXPECT_FLOAT_EQ(rig().UiCamera()->fieldOfView, 45);

    // The walking configuration equals the normal one here: switching between them moves nothing.
    rig().ChangeCameraSetting(Setting::NormalCombat);
    // The way back from the boss configuration is eased too, so `rest` is a usable reference only
    // after these frames.
    Settle();
    const Engine::Vector3 rest = rig().transform().localPosition;
    rig().ChangeCameraSetting(Setting::Moving);
    RunFrames(5);
    EXPECT_EQ(rig().transform().localPosition, rest);
    // The value 7 selects nothing: the configuration chosen before it stays current.
    rig().ChangeCameraSetting(static_cast<Setting>(7));
    EXPECT_EQ(rig().currentConfig, &rig().moveConfig);
}

TEST_F(MainCameraTest, OneFingerSwingsTheCameraWithinItsBoundsAndTheSwingReturnsAfterTheRelease) {
    Settle();
    // The first finger down owns the drag until its own release; finger 4 can neither move nor end
    // it.
    rig().UpdateTouchBegin(Pointer(3));
    rig().UpdateTouchBegin(Pointer(4));
    EXPECT_EQ(rig().rotateTouchId, 3) << "a second finger is ignored";
    const Engine::Vector3 rest = rig().transform().position();
    rig().UpdateTouchMove(Pointer(4, 100, 100));
    EXPECT_EQ(rig().transform().position(), rest);

    // Sideways: 5 degrees per pixel and second of game time, up to 30 either way.
    rig().UpdateTouchMove(Pointer(3, 3, 0));
    // A frame lasts 1/30 s, so 3 pixels turn the pivot by 5 * 3 / 30 = 0.5 degrees.
    EXPECT_NEAR(rig().angleX, 5 * 3 / 30.0f, 1e-4f);
    EXPECT_NEAR(pivot().localEulerAngles().y, 0.5f, 1e-3f);
    // Unbounded, 1000 pixels would add about 167 degrees; the angle stops at the fixture's
    // `maxAngleX`.
    rig().UpdateTouchMove(Pointer(3, 1000, 0));
    EXPECT_FLOAT_EQ(rig().angleX, 30);
    // Up and down: the angle from up stops at the configuration's 20 and 70 degrees.
    rig().UpdateTouchMove(Pointer(3, 0, 1000));
    EXPECT_NEAR(VerticalAngle(), 70, 0.05f);
    rig().UpdateTouchMove(Pointer(3, 0, -1000));
    EXPECT_NEAR(VerticalAngle(), 20, 0.05f);
    const Engine::Vector3 dragged = rig().transform().localPosition;
    RunFrames(3);
    EXPECT_EQ(rig().transform().localPosition, dragged) << "no easing while the finger is down";
    EXPECT_FLOAT_EQ(rig().angleX, 30);

    rig().UpdateTouchEnd(Pointer(4));
    EXPECT_TRUE(rig().IsTouching());
    rig().UpdateTouchEnd(Pointer(3));
    EXPECT_FALSE(rig().IsTouching());
    // An easing step is 0.1, so the swing loses 1 degree a frame and is gone after 30 frames, well
    // within Settle's 400.
    RunFrames(1);
    EXPECT_FLOAT_EQ(rig().angleX, 29) << "back by ten times the move rate, in degrees";
    Settle();
    EXPECT_FLOAT_EQ(rig().angleX, 0);
    EXPECT_EQ(rig().transform().localPosition, Engine::Vector3(0, 5, -5));
}

TEST_F(MainCameraTest, AnAppearanceEndsADragAndIgnoresDragsAndFreezesTheFollowWhileItRuns) {
    Settle();
    rig().UpdateTouchBegin(Pointer(1));
    // The drag ends and the state changes inside the call itself: the checks that follow run
    // before any further frame.
    Engine::Task<void> cinematic = rig().StartCinematicBossAsync({}, 1, Engine::Vector3(), 1);
    EXPECT_FALSE(rig().IsTouching());
    EXPECT_EQ(rig().CurrentState(), MainCamera::CameraState::CinematicBoss);
    rig().UpdateTouchBegin(Pointer(2));
    EXPECT_FALSE(rig().IsTouching());
    const Engine::Quaternion facing = rig().transform().rotation();
    target().SetPosition(Engine::Vector3(0, 3, 40));
    RunFrames(10);
    EXPECT_EQ(rig().transform().rotation(), facing) << "the camera does not turn to the target meanwhile";
    ASSERT_TRUE(RunUntil([&] { return rig().CurrentState() == MainCamera::CameraState::Normal; }, 400));
    EXPECT_TRUE(cinematic.IsCompleted());
    rig().UpdateTouchBegin(Pointer(2));
    EXPECT_TRUE(rig().IsTouching());
}

TEST_F(MainCameraTest, TheCameraFollowsTheTargetAndAsksForGroundEveryFrame) {
    auto& ground = world().CreateObject("EnvironmentManager").AddComponent<Config::EnvironmentManager>();
    ground.isSpamMap = true;
    ground.currentCheckMarker = 1000;
    target().SetPosition(Engine::Vector3(0, 0, 25));
    RunFrames(1);
    // The ground receives the target's z of 25 and not the camera's, which is 5 behind it at 20.
    EXPECT_FLOAT_EQ(ground.currentCameraPos, 25);
    EXPECT_EQ(rig().transform().forward(), (LookAt() - rig().transform().position()).normalized());
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
