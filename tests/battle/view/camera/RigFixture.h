#pragma once

#include <vector>

#include "battle/view/camera/BossAppear.h"
#include "battle/view/camera/MainCamera.h"
#include "platform/media/Camera.h"
#include "tests/battle/view/StageFixture.h"

namespace Brennic::Game::View::Testing {

// A battle scene's camera rig under the scene root "MainGameScene": the target, the pivot under it
// and the camera object with the 3D camera (field of view 50 in the scene), its listener and the
// rig, and the HUD and skill cameras beside it; `maxAngleX` 30. The boss appearance holds
// `meteors` meteors and lights and one mark (with the mark's template when `markTemplate`); the
// meteor phase lasts 2 s and the tower's sky phase 1.5 s.
class RigTest : public StageTest {
protected:
    explicit RigTest(size_t meteors = 5, bool markTemplate = true);

    MainCamera& rig() { return *rig_; }
    Engine::Transform& target() { return *target_; }
    Engine::Transform& pivot() { return *target_->GetChild(0); }
    Engine::Camera& camera() { return *rig_->currentCamera; }
    Cinematic::BossAppear& appear() { return *rig_->bossAppearData; }
    // The point the camera looks at.
    Engine::Vector3 LookAt() const { return target_->position() + rig_->targetDelta; }
    // The unsigned angle between world up and the line from the look-at point to the camera.
    float VerticalAngle() const;

private:
    MainCamera* rig_ = nullptr;
    Engine::Transform* target_ = nullptr;
};

}  // namespace Brennic::Game::View::Testing
