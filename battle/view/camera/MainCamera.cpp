/*
 * Drives the battle camera rig, which follows a moving target, turns under a drag and stages the
 * boss and tower appearances. On waking it installs hooks in StageSeams and Logic::CameraTarget,
 * through which callers pick a configuration, move the target or start an appearance. LateUpdate
 * eases the camera towards currentConfig, but only while currentState is Normal. An appearance
 * runs as a routine that leaves that state, shows its objects, sets a shared flag to release the
 * awaiting caller, then snaps and shakes the camera before giving control back. Start sets the
 * configuration and makes the appearance objects, so it has to run first.
 */
#include "battle/view/camera/MainCamera.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/logic/ground/CameraTarget.h"
#include "battle/view/camera/BossAppear.h"
#include "battle/view/environment/EnvironmentManager.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/PointerEventData.h"

namespace Brennic::Game::View {

namespace {

using Cinematic::BossAppear;
using Sounds = External::SoundManager::SoundManager;

constexpr float LightDistance = 20;
constexpr float ShakeDuration = 1.2f;
constexpr float ShakeStrength = 5;
constexpr int ShakeVibrato = 20;
constexpr float ShakeRandomness = 90;
constexpr float MarksWait = 1;
constexpr float SnapWait = 0.3f;
constexpr float ShakeWait = 3;

// A reference that is unset or whose object is gone is skipped, so callers need not test optional
// template parts first.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* live = object.Get())
        live->SetActive(shown);
}

// The visible light of one boss slot: the first child of its light effect.
void ShowLight(const Engine::Ref<Engine::GameObject>& light, bool shown) {
    Engine::GameObject* live = light.Get();
    if (Engine::Transform* first = live ? live->transform().GetChild(0) : nullptr)
        first->gameObject().SetActive(shown);
}

void Enable(Engine::Camera* camera, bool enabled) {
    if (camera)
        camera->SetEnabled(enabled);
}

// How many of `wanted` entries a fixed capacity of `capacity` takes; more are logged and left out.
size_t Clamp(size_t wanted, size_t capacity, const char* what) {
    if (wanted <= capacity)
        return wanted;
    Engine::Log::Warning("MainCamera: " + std::to_string(wanted) + " " + what + " asked, " +
                         std::to_string(capacity) + " shown");
    return capacity;
}

// Swings the place around the point and turns the orientation by the same amount, so a camera that
// faced the point still faces it. With the point at the origin, a camera at (0, 0, -10) turned 180
// degrees about up ends at (0, 0, 10), looking back at the origin.
void RotateAround(Engine::Transform& transform, const Engine::Vector3& point, const Engine::Vector3& axis,
                  float degrees) {
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(degrees, axis);
    transform.SetPosition(point + turn * (transform.position() - point));
    transform.SetRotation(turn * transform.rotation());
}

void PlayUiSound(Sounds::UiClipId id, const Engine::GameObject& owner) {
    if (Sounds* sounds = Sounds::Instance())
        sounds->PlayUiSound(id, &owner);
}

}  // namespace

// The height above the target at which the camera should look, so that from `height` and
// `distance` it looks down by `angle` degrees. The constant turns degrees into radians. With
// height 10, distance 10 and angle 45 the drop is 10 and the offset 0, the target itself; with
// angle 0 the offset is 10, a level view.
Engine::Vector3 MainCamera::CameraConfig::Delta(float height, float distance, float angle) {
    return Engine::Vector3(0, height - distance * Engine::Mathf::Tan(angle * 0.017453292f), 0);
}

Engine::Camera* MainCamera::ActiveSkillCamera() const {
    return activeSkillCamera.Get();
}
Engine::Camera* MainCamera::UiCamera() const {
    return uICamera.Get();
}
Engine::Camera* MainCamera::DefaultCamera() const {
    return currentCamera.Get();
}

// The parent carries the sideways turn (angleX) while this transform carries place and pitch. A
// rig without a parent gets no sideways turn, so callers test for null.
Engine::Transform* MainCamera::Pivot() const {
    return transform().parent();
}

// Falls back to the origin when the target is gone, so the follow and the appearances still have a
// point to work from.
Engine::Vector3 MainCamera::TargetPosition() const {
    const Engine::Transform* target = CameraTarget.Get();
    return target ? target->position() : Engine::Vector3::zero;
}

// The three cameras change together, so that what the overlays draw keeps lining up with the main
// picture.
void MainCamera::SetFieldOfView(float value) {
    for (Engine::Camera* camera : {UiCamera(), ActiveSkillCamera(), DefaultCamera()}) {
        if (camera)
            camera->fieldOfView = value;
    }
}

// --- Life ---------------------------------------------------------------------------------------

void MainCamera::OnSingletonAwake() {
    if (Engine::Camera* main = DefaultCamera()) {
        for (Engine::Camera* overlay : {UiCamera(), ActiveSkillCamera()}) {
            if (overlay)
                main->cameraStack.emplace_back(overlay);
        }
    }
    // The hooks capture a reference that is looked up again on each call, not `this`. One called
    // after the rig is gone does nothing, or hands back a finished task so that its awaiter is not
    // left hanging.
    Engine::Ref<MainCamera> self(this);
    StageSeams& stage = GetWorld().Get<StageSeams>();
    stage.changeCameraSetting = [self](CameraSetting setting) {
        if (MainCamera* rig = self.Get())
            rig->ChangeCameraSetting(setting);
    };
    stage.cameraTargetTransform = [self]() -> Engine::Transform* {
        MainCamera* rig = self.Get();
        return rig ? rig->CameraTarget.Get() : nullptr;
    };
    stage.startCinematicBossAsync = [self](std::vector<Engine::Vector3> noticePos, int spawnCount,
                                           Engine::Vector3 baseSpawn,
                                           int typeCinematic) -> Engine::Task<void> {
        if (MainCamera* rig = self.Get())
            return rig->StartCinematicBossAsync(std::move(noticePos), spawnCount, baseSpawn, typeCinematic);
        return Engine::CompletedTask();
    };
    stage.startCinematicTowerAsync = [self](Engine::Vector3 baseSpawn) -> Engine::Task<void> {
        if (MainCamera* rig = self.Get())
            return rig->StartCinematicTowerAsync(baseSpawn);
        return Engine::CompletedTask();
    };
    auto& target = GetWorld().Get<Logic::CameraTarget>();
    target.GetHook = [self]() {
        const MainCamera* rig = self.Get();
        return rig && rig->CameraTarget ? rig->TargetPosition() : Engine::Vector3();
    };
    target.SetHook = [self](const Engine::Vector3& position) {
        MainCamera* rig = self.Get();
        if (Engine::Transform* point = rig ? rig->CameraTarget.Get() : nullptr)
            point->SetPosition(position);
    };
}

void MainCamera::OnSingletonDestroy() {
    if (Sounds* sounds = Sounds::Instance())
        sounds->SetAudioListener(nullptr);
    // An appearance cut short by the rig's end leaves no mark, meteor or light on screen and the 3D
    // camera on; its caller resumes (it watches the rig).
    if (currentState != CameraState::Normal) {
        if (runningShown)
            *runningShown = true;
        Enable(DefaultCamera(), true);
        HideCinematicObjects();
    }
    // The hooks belong to the rig that holds the instance. Another rig going away must stop here,
    // or it would cut the connections of the one still in use.
    if (!HoldsInstance())
        return;
    StageSeams& stage = GetWorld().Get<StageSeams>();
    stage.changeCameraSetting = nullptr;
    stage.cameraTargetTransform = nullptr;
    stage.startCinematicBossAsync = nullptr;
    stage.startCinematicTowerAsync = nullptr;
    auto& target = GetWorld().Get<Logic::CameraTarget>();
    // The logic keeps the last place of the target as its own stored point.
    const Engine::Vector3 last = TargetPosition();
    // Both hooks go before SetPosition, so that the call no longer ends in this rig's target.
    // `last` has to be read earlier, while the target can still be asked.
    target.GetHook = nullptr;
    target.SetHook = nullptr;
    target.SetPosition(last);
}

void MainCamera::Start() {
    for (CameraConfig* config :
         {&normalCombatConfig, &moveConfig, &bossCombatConfig, &bossDungeonCombatConfig})
        config->ComputeTargetDelta();
    // The rig begins at the normal combat view without easing. A setting chosen before Start is
    // replaced here.
    currentConfig = &normalCombatConfig;
    currentState = CameraState::Normal;
    targetDelta = currentConfig->TargetDelta;
    transform().localPosition = currentConfig->RestingPlace();
    transform().LookAt(TargetPosition() + targetDelta);
    angleX = 0;
    InitCinematicBoss();
    InitTowerBoss();
    if (Engine::AudioListener* listener = gameObject().GetComponentInParent<Engine::AudioListener>()) {
        if (Sounds* sounds = Sounds::Instance())
            sounds->SetAudioListener(listener);
    }
}

// Runs the follow. During an appearance it stays out entirely, since it would otherwise pull the
// camera off the pose and shake that the routine gives it.
void MainCamera::LateUpdate() {
    if (currentState != CameraState::Normal)
        return;
    const float step = GetWorld().time().fixedDeltaTime;
    // While a finger holds the camera, place and yaw stay where the drag put them; once it lifts
    // they drift back to rest. Field of view and look point below keep easing in both cases.
    if (!IsTouching()) {
        transform().localPosition = Engine::Vector3::MoveTowards(
            transform().localPosition, currentConfig->RestingPlace(), moveSpeed * step);
        // Yaw is in degrees and returns at ten times the number used for distance. With moveSpeed
        // 5 and a step of 0.02, the place moves 0.1 units and the yaw 1 degree.
        angleX = Engine::Mathf::MoveTowards(angleX, 0, moveSpeed * 10 * step);
        angleX = Engine::Mathf::Clamp(angleX, -maxAngleX, maxAngleX);
        if (Engine::Transform* pivot = Pivot())
            pivot->localRotation = Engine::Quaternion::Euler(0, angleX, 0);
    }
    // The main camera's value is the reference for the easing, and the result is written to all
    // three cameras. Without a main camera the field of view is left alone.
    if (const Engine::Camera* main = DefaultCamera())
        SetFieldOfView(
            Engine::Mathf::MoveTowards(main->fieldOfView, currentConfig->FieldOfView, fovSpeed * step));
    targetDelta = Engine::Vector3::MoveTowards(targetDelta, currentConfig->TargetDelta, moveSpeed * step);
    // Aiming comes after the place, yaw and look offset have moved, so that the view is centred
    // for this frame's values.
    transform().LookAt(TargetPosition() + targetDelta);
    if (Config::EnvironmentManager* ground = Config::EnvironmentManager::Instance())
        ground->CheckSpawnNewObject(TargetPosition().z);
}

// --- Configurations and drag -----------------------------------------------------------------------

void MainCamera::ChangeCameraSetting(CameraSetting settingCamera) {
    switch (settingCamera) {
        case CameraSetting::NormalCombat:
            currentConfig = &normalCombatConfig;
            break;
        case CameraSetting::BossCombat:
            currentConfig = &bossCombatConfig;
            break;
        case CameraSetting::BossDungeonCombat:
            currentConfig = &bossDungeonCombatConfig;
            break;
        case CameraSetting::Moving:
            currentConfig = &moveConfig;
            break;
        default:
            break;
    }
}

// Jumps to the moving view at once, writing the same values that LateUpdate eases. currentConfig
// is not changed, so when the follow resumes the camera glides from here to whichever
// configuration is chosen.
void MainCamera::ForceCameraToIdle() {
    transform().localPosition = moveConfig.RestingPlace();
    angleX = 0;
    if (Engine::Transform* pivot = Pivot())
        pivot->localRotation = Engine::Quaternion::identity;
    SetFieldOfView(moveConfig.FieldOfView);
    targetDelta = moveConfig.TargetDelta;
    transform().LookAt(TargetPosition() + targetDelta);
}

// The first finger down owns the drag until it lifts; further fingers are ignored, as is a touch
// during an appearance.
void MainCamera::UpdateTouchBegin(const Engine::UI::PointerEventData& eventData) {
    if (currentState == CameraState::Normal && !IsTouching())
        rotateTouchId = eventData.pointerId;
}

// Sideways movement turns the pivot within ±maxAngleX. Vertical movement swings the camera around
// the look point within the configuration's angle range.
void MainCamera::UpdateTouchMove(const Engine::UI::PointerEventData& eventData) {
    if (currentState != CameraState::Normal || !IsTouching() || eventData.pointerId != rotateTouchId)
        return;
    const float frameTime = GetWorld().time().deltaTime;
    const Engine::Vector3 point = TargetPosition() + targetDelta;
    angleX =
        Engine::Mathf::Clamp(angleX + sensitivityX * eventData.delta.x * frameTime, -maxAngleX, maxAngleX);
    Engine::Transform* pivot = Pivot();
    if (pivot)
        pivot->localRotation = Engine::Quaternion::Euler(0, angleX, 0);
    const Engine::Vector3 axis = pivot ? pivot->right() : Engine::Vector3::right;
    // The pitch is the angle between the camera's offset from the look point and straight up,
    // measured about the pivot's right axis after the yaw has been applied.
    const float from =
        Engine::Vector3::SignedAngle(transform().position() - point, Engine::Vector3::up, axis);
    const float to = Engine::Mathf::Clamp(from + sensitivityY * eventData.delta.y * frameTime,
                                          currentConfig->MinAngleY, currentConfig->MaxAngleY);
    // The sign is reversed because turning the offset towards up makes the measured angle smaller.
    // From 68 with a drag worth +5 and a maximum of 70, `to` is 70 and the turn is -2, which
    // leaves the angle at 70.
    RotateAround(transform(), point, axis, -(to - from));
}

void MainCamera::UpdateTouchEnd(const Engine::UI::PointerEventData& eventData) {
    if (currentState == CameraState::Normal && IsTouching() && eventData.pointerId == rotateTouchId)
        rotateTouchId = NoDrag;
}

// --- Appearances -----------------------------------------------------------------------------------

void MainCamera::InitCinematicBoss() {
    if (!bossAppearPrefab)
        return;
    Engine::GameObject& made = Engine::Instantiate(bossAppearPrefab, &transform().root());
    BossAppear* appear = made.GetComponent<BossAppear>();
    if (!appear) {
        Engine::Log::Error("MainCamera: the boss appearance template carries no BossAppear");
        return;
    }
    bossAppearData = Engine::Ref<BossAppear>(appear);
    if (appear->FlyingMeteors.size() < BossAppear::BossSlots ||
        appear->LightEffects.size() < BossAppear::BossSlots)
        Engine::Log::Warning("MainCamera: the boss appearance holds fewer than five meteors or lights");
    if (appear->NoticeMark.empty()) {
        Engine::Log::Warning("MainCamera: the boss appearance holds no notice mark");
    } else {
        Show(appear->NoticeMark[0], false);
        Engine::Transform* parent = appear->BaseNoticeEffectTransform.Get();
        // The template's own mark counts towards the limit, so one mark gets nine clones. Without
        // a mark template the loop ends at once and fewer heroes can be marked.
        while (appear->NoticeMark.size() < BossAppear::NoticeMarks && appear->NoticeMarkPrefab) {
            Engine::GameObject& clone =
                Engine::Instantiate(appear->NoticeMarkPrefab, parent ? parent : &appear->transform());
            clone.SetActive(false);
            appear->NoticeMark.emplace_back(clone);
        }
    }
    HideCinematicObjects();
}

void MainCamera::InitTowerBoss() {
    Engine::Transform& root = transform().root();
    if (towerSkyPrefab)
        towerSkyData = Engine::Ref<Engine::GameObject>(Engine::Instantiate(towerSkyPrefab, &root));
    if (towerAppearPrefab)
        towerAppearData = Engine::Ref<Engine::GameObject>(Engine::Instantiate(towerAppearPrefab, &root));
    Show(towerSkyData, false);
    Show(towerAppearData, false);
}

// Returns all appearance objects to hidden, whichever appearance was running. Missing parts are
// skipped, so it can be called at any stage, even before anything was shown.
void MainCamera::HideCinematicObjects() {
    if (BossAppear* appear = bossAppearData.Get()) {
        Show(appear->MeteorObjects, false);
        for (size_t i = 0; i < std::min(appear->FlyingMeteors.size(), BossAppear::BossSlots); ++i)
            Show(appear->FlyingMeteors[i], false);
        for (size_t i = 0; i < std::min(appear->LightEffects.size(), BossAppear::BossSlots); ++i)
            ShowLight(appear->LightEffects[i], false);
        if (Engine::Transform* lights = appear->BaseLightEffectTransform.Get())
            lights->gameObject().SetActive(false);
        for (const Engine::Ref<Engine::GameObject>& mark : appear->NoticeMark)
            Show(mark, false);
    }
    Show(towerSkyData, false);
    Show(towerAppearData, false);
}

// Ends a running appearance so that a new one can begin. Raising the old flag releases the earlier
// caller, whose timeline will no longer do so, and the main camera is switched on because the
// timeline may have stopped while it was off. currentState is left as it is: the callers go
// straight on to RunCinematic, which sets it.
void MainCamera::StopCinematic() {
    if (runningCinematic)
        StopCoroutine(runningCinematic);
    runningCinematic = {};
    if (runningShown)
        *runningShown = true;
    runningShown = nullptr;
    Enable(DefaultCamera(), true);
    HideCinematicObjects();
}

// The task ends when the timeline raises `shown`, that is, once the lights or the tower stand,
// while the snap, shake and return to the follow still go on. It also ends when the rig is gone,
// since the flag might then never be raised.
Engine::Task<void> MainCamera::RunCinematic(Engine::Routine timeline, std::shared_ptr<bool> shown) {
    Engine::Ref<MainCamera> self(this);
    // The drag is dropped here because UpdateTouchEnd ignores a finger lifted during an
    // appearance; a kept id would leave the camera held afterwards.
    rotateTouchId = NoDrag;
    // The tower appearance uses this state too; what matters to the follow and the drag is that it
    // is not Normal.
    currentState = CameraState::CinematicBoss;
    runningShown = shown;
    runningCinematic = StartCoroutine(std::move(timeline));
    // A named awaiter: GCC 12 mishandles owning captures in temporaries of a co_await.
    auto lightsShown = Engine::WaitUntil([shown, self] { return *shown || !self; });
    co_await lightsShown;
}

Engine::Task<void> MainCamera::StartCinematicBossAsync(std::vector<Engine::Vector3> noticePos, int spawnCount,
                                                       Engine::Vector3 /*baseSpawn*/, int typeCinematic) {
    StopCinematic();
    // Each appearance has its own flag, shared by its timeline and its waiting caller, so
    // releasing an interrupted caller does not release the new one.
    auto shown = std::make_shared<bool>(false);
    return RunCinematic(BossTimeline(std::move(noticePos), spawnCount, typeCinematic, shown), shown);
}

Engine::Task<void> MainCamera::StartCinematicTowerAsync(Engine::Vector3 /*baseSpawn*/) {
    StopCinematic();
    auto shown = std::make_shared<bool>(false);
    return RunCinematic(TowerTimeline(shown), shown);
}

// Type 1 plays the full sequence: meteors and hero marks, a pause, the meteor scene with the main
// camera off, then the lights. Other types go straight to the lights.
Engine::Routine MainCamera::BossTimeline(std::vector<Engine::Vector3> noticePos, int spawnCount,
                                         int typeCinematic, std::shared_ptr<bool> shown) {
    Engine::Ref<MainCamera> self(this);
    // Taken before the waits, so that the lights stand by the target's place at the start even if
    // it moves meanwhile.
    const Engine::Vector3 base = TargetPosition() + targetDelta;
    BossAppear* appear = bossAppearData.Get();
    const size_t meteors = appear ? std::min(appear->FlyingMeteors.size(), BossAppear::BossSlots) : 0;
    const size_t lights = appear ? std::min(appear->LightEffects.size(), BossAppear::BossSlots) : 0;
    // A negative count becomes 0 here; cast directly to size_t it would turn into a huge number.
    const size_t bosses = spawnCount > 0 ? static_cast<size_t>(spawnCount) : 0;
    if (typeCinematic == 1) {
        if (appear) {
            for (size_t i = 0; i < Clamp(bosses, meteors, "bosses (meteors)"); ++i)
                Show(appear->FlyingMeteors[i], true);
            for (size_t i = 0; i < Clamp(noticePos.size(), appear->NoticeMark.size(), "marked heroes"); ++i) {
                if (Engine::GameObject* mark = appear->NoticeMark[i].Get()) {
                    mark->transform().SetPosition(noticePos[i]);
                    mark->SetActive(true);
                }
            }
        }
        co_yield Engine::WaitForSeconds{MarksWait};
        // The rig may have been destroyed during the wait, so this test comes before any member is
        // touched. The appearance object is looked up again for the same reason.
        if (!self)
            co_return;
        appear = bossAppearData.Get();
        if (appear)
            Show(appear->MeteorObjects, true);
        Enable(DefaultCamera(), false);
        PlayUiSound(Sounds::UiClipId::boss_appear_start, gameObject());
        co_yield Engine::WaitForSeconds{cinematicBossDurationTime};
        if (!self)
            co_return;
        Enable(DefaultCamera(), true);
        appear = bossAppearData.Get();
        if (appear)
            Show(appear->MeteorObjects, false);
        PlayUiSound(Sounds::UiClipId::boss_appear_end, gameObject());
    }
    appear = bossAppearData.Get();
    if (appear) {
        if (Engine::Transform* place = appear->BaseLightEffectTransform.Get()) {
            // Subtracting targetDelta undoes the addition in `base`, which leaves the target's own
            // place. This has to come before CinematicEnding, whose snap changes targetDelta. For
            // a target at (0, 0, 30) and forward along z, the lights stand at (0, 0, 50).
            place->SetPosition((base - targetDelta) + Engine::Vector3::forward * LightDistance);
            place->gameObject().SetActive(true);
        }
        for (size_t i = 0; i < Clamp(bosses, lights, "bosses (lights)"); ++i)
            ShowLight(appear->LightEffects[i], true);
    }
    *shown = true;
    co_yield CinematicEnding();
}

Engine::Routine MainCamera::TowerTimeline(std::shared_ptr<bool> shown) {
    Engine::Ref<MainCamera> self(this);
    // The look point at the start, where the tower will appear; unlike the boss lights, it keeps
    // the height offset and is not moved forward.
    const Engine::Vector3 base = TargetPosition() + targetDelta;
    Show(towerSkyData, true);
    Enable(DefaultCamera(), false);
    co_yield Engine::WaitForSeconds{cinematicTowerDurationTime};
    if (!self)
        co_return;
    Enable(DefaultCamera(), true);
    Show(towerSkyData, false);
    if (Engine::GameObject* appear = towerAppearData.Get()) {
        appear->transform().SetPosition(base);
        appear->SetActive(true);
    }
    *shown = true;
    co_yield CinematicEnding();
}

Engine::Routine MainCamera::CinematicEnding() {
    Engine::Ref<MainCamera> self(this);
    ForceCameraToIdle();
    co_yield Engine::WaitForSeconds{SnapWait};
    if (!self)
        co_return;
    if (Engine::Camera* main = DefaultCamera())
        Engine::Tweens::ShakeRotation(main->transform(), ShakeDuration, ShakeStrength, ShakeVibrato,
                                      ShakeRandomness, true);
    co_yield Engine::WaitForSeconds{ShakeWait};
    if (!self)
        co_return;
    // From here LateUpdate moves the camera again. Clearing the handle and the flag keeps a later
    // StopCinematic from acting on an appearance that is already over.
    currentState = CameraState::Normal;
    runningCinematic = {};
    runningShown = nullptr;
    HideCinematicObjects();
}

}  // namespace Brennic::Game::View
