#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "battle/view/StageSeams.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
namespace UI {
struct PointerEventData;
}
}  // namespace Engine

namespace Brennic::Game::View {

namespace Cinematic {
class BossAppear;
}

// The camera rig of the 3D battle scene: it follows a movable target point from one of four
// configurations (ordinary fight, boss fight, dungeon boss fight, walking between fights), eases
// towards the active one in the late per-frame step, lets the player swing it by dragging on the
// battle screen, owns the battle's three cameras (3D, HUD overlay, highlighted skill objects), asks
// the environment streamer once per frame whether new ground is due, and hosts the boss and tower
// appearances.
//
// The rig is a small hierarchy of the battle scene: the camera object carrying this component, its
// parent (the pivot, turned about the vertical axis by the swing) and `CameraTarget`; only the
// target is moved by others, so the pivot lies at or below the target. Easing rates count the
// engine's fixed time step, not the frame's duration, so the camera eases the same amount every
// frame at any game speed; the drag counts the scaled frame time.
//
// State: `Normal`, or `CinematicBoss` while an appearance runs, during which the late step, drag
// events and the streaming check are suspended. The rig of the loaded battle scene is `Instane()`;
// while it lives it fills the stage's camera slots and the battle logic's camera-target hooks. A
// second appearance started while one runs ends the first (its caller resumes) before it begins;
// a rig destroyed during one puts its objects away, switches the 3D camera back on and lets the
// caller resume.
// Main thread only.
class MainCamera final : public Engine::SingletonComponent<MainCamera, Engine::SingletonPolicy::TakeOver,
                                                           Engine::SingletonLifetime::Scene> {
public:
    // One camera placement; the scene data may override the defaults.
    struct CameraConfig {
        float CameraHeight = 5;
        float CameraDistance = 5;
        float FieldOfView = 60;
        float CameraAngle = 13;
        // (0, height - distance x tan(angle), 0): with the defaults (0, 3.8456590, 0).
        Engine::Vector3 TargetDelta = Delta(5, 5, 13);
        float MinAngleY = 20;
        float MaxAngleY = 70;

        void ComputeTargetDelta() { TargetDelta = Delta(CameraHeight, CameraDistance, CameraAngle); }
        // Where the camera rests under the pivot: `CameraDistance` back and `CameraHeight` up.
        Engine::Vector3 RestingPlace() const { return Engine::Vector3(0, CameraHeight, -CameraDistance); }
        static Engine::Vector3 Delta(float height, float distance, float angle);
    };
    using CameraSetting = StageSeams::CameraSetting;
    enum class CameraState { Normal = 0, CinematicBoss = 1 };

    static constexpr int NoDrag = INT_MIN;

    // The rig of the loaded battle scene (so spelled), or null.
    static MainCamera* Instane() { return Instance(); }

    Engine::Ref<Engine::Transform> CameraTarget;
    Engine::Ref<Engine::Camera> currentCamera;
    Engine::Ref<Engine::Camera> uICamera;
    Engine::Ref<Engine::Camera> activeSkillCamera;
    CameraConfig moveConfig;
    CameraConfig normalCombatConfig;
    CameraConfig bossCombatConfig;
    CameraConfig bossDungeonCombatConfig;
    // Per late step: position and look-at offset move by at most moveSpeed x the fixed step, the
    // swing's return by ten times that in degrees, the field of view by fovSpeed x the fixed step.
    float moveSpeed = 5;
    float fovSpeed = 5;
    Engine::Vector3 targetDelta;
    // One of the four configurations above.
    CameraConfig* currentConfig = &normalCombatConfig;
    CameraState currentState = CameraState::Normal;
    // The appearances' material (templates and seconds of their phases) and the instances made at
    // start.
    Engine::TemplatePtr bossAppearPrefab;
    float cinematicBossDurationTime = 0;
    Engine::Ref<Cinematic::BossAppear> bossAppearData;
    Engine::TemplatePtr towerSkyPrefab;
    Engine::TemplatePtr towerAppearPrefab;
    float cinematicTowerDurationTime = 0;
    Engine::Ref<Engine::GameObject> towerSkyData;
    Engine::Ref<Engine::GameObject> towerAppearData;
    // Degrees of swing per pixel dragged and second of scaled time.
    float sensitivityX = 5;
    float sensitivityY = 5;
    float maxAngleX = 0;
    int rotateTouchId = NoDrag;
    float angleX = 0;

    Engine::Camera* ActiveSkillCamera() const;
    Engine::Camera* UiCamera() const;
    Engine::Camera* DefaultCamera() const;
    CameraState CurrentState() const { return currentState; }

    // Makes the matching configuration current (the late step eases towards it); any other value
    // leaves the current one.
    void ChangeCameraSetting(CameraSetting settingCamera);
    // Snaps the rig to the walking configuration at once, without changing the current one.
    void ForceCameraToIdle();
    // The drag handle's pointer events: one drag at a time, ignored during an appearance.
    void UpdateTouchBegin(const Engine::UI::PointerEventData& eventData);
    void UpdateTouchMove(const Engine::UI::PointerEventData& eventData);
    void UpdateTouchEnd(const Engine::UI::PointerEventData& eventData);
    bool IsTouching() const { return rotateTouchId != NoDrag; }
    // The swing back to 0 (the pivot follows at the next late step).
    void InitDataRotate() { angleX = 0; }

    // The boss appearance: marks over the heroes at `noticePos` and, for `typeCinematic` 1, the
    // meteors; then the lights of `spawnCount` bosses 20 units ahead of the target, the snap to the
    // walking configuration and the shake. Completes when the lights are shown; the timeline runs on
    // about 3.3 s more. At most 5 bosses and 10 marks are shown (more are logged and left out).
    // `baseSpawn` is not used.
    Engine::Task<void> StartCinematicBossAsync(std::vector<Engine::Vector3> noticePos, int spawnCount,
                                               Engine::Vector3 baseSpawn, int typeCinematic);
    // The tower appearance: the sky phase, then the appearance effect at the target; completes when
    // it is shown. `baseSpawn` is not used.
    Engine::Task<void> StartCinematicTowerAsync(Engine::Vector3 baseSpawn);
    // Make the appearances' objects, hidden, under the root of the rig's battle scene; run at start.
    void InitCinematicBoss();
    void InitTowerBoss();

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void LateUpdate() override;
    void OnSingletonDestroy() override;

private:
    Engine::Transform* Pivot() const;
    Engine::Vector3 TargetPosition() const;
    void SetFieldOfView(float value);
    // Ends a running appearance (its caller resumes) and puts its objects away.
    void StopCinematic();
    void HideCinematicObjects();
    Engine::Task<void> RunCinematic(Engine::Routine timeline, std::shared_ptr<bool> shown);
    Engine::Routine BossTimeline(std::vector<Engine::Vector3> noticePos, int spawnCount, int typeCinematic,
                                 std::shared_ptr<bool> shown);
    Engine::Routine TowerTimeline(std::shared_ptr<bool> shown);
    // Snap, short pause, shake, then back to Normal with everything hidden.
    Engine::Routine CinematicEnding();

    Engine::RoutineHandle runningCinematic;
    std::shared_ptr<bool> runningShown;
};

}  // namespace Brennic::Game::View
