/*
 * Builds the camera rig that the view tests share, from templates made in code instead of scene
 * assets. The constructor readies the stage, makes the scene root and instantiates the rig under
 * it; the builder lambda creates the object tree, wires the rig's fields and stores the pointers
 * that the fixture's accessors return. A last frame lets the rig take its first step before a test
 * begins.
 */
#include "tests/battle/view/camera/RigFixture.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"

namespace Brennic::Game::View::Testing {

namespace {

using Engine::GameObject;

// Both arguments are captured by value, so the builder does not depend on this call's locals
// whenever the template is instantiated.
Engine::TemplatePtr BossAppearTemplate(size_t meteors, bool markTemplate) {
    return Engine::MakeTemplate("BossAppear", [meteors, markTemplate](GameObject& root) {
        auto& appear = root.AddComponent<Cinematic::BossAppear>();
        appear.MeteorObjects = &GameObject::Create("Meteors", &root.transform());
        GameObject& lights = GameObject::Create("Lights", &root.transform());
        appear.BaseLightEffectTransform = &lights.transform();
        // Meteors and lights are made in pairs, so index i means the same pair in both lists: 5
        // gives Meteor0 to Meteor4 and Light0 to Light4, and 0 leaves both lists empty.
        for (size_t i = 0; i < meteors; ++i) {
            appear.FlyingMeteors.emplace_back(
                GameObject::Create("Meteor" + std::to_string(i), &root.transform()));
            GameObject& light = GameObject::Create("Light" + std::to_string(i), &lights.transform());
            GameObject::Create("Glow", &light.transform());
            appear.LightEffects.emplace_back(light);
        }
        GameObject& marks = GameObject::Create("Marks", &root.transform());
        appear.BaseNoticeEffectTransform = &marks.transform();
        appear.NoticeMark.emplace_back(GameObject::Create("Mark", &marks.transform()));
        // Without the template the list still holds its one mark, and `NoticeMarkPrefab` keeps its
        // default.
        if (markTemplate)
            appear.NoticeMarkPrefab = Engine::MakeTemplate("Mark", [](GameObject&) {});
    });
}

}  // namespace

RigTest::RigTest(size_t meteors, bool markTemplate) {
    Ready();
    GameObject& scene = GameObject::Create("MainGameScene");
    const Engine::TemplatePtr appear = BossAppearTemplate(meteors, markTemplate);
    Engine::Instantiate(
        Engine::MakeTemplate(
            "Rig",
            [this, appear](GameObject& root) {
                // `target_` and `rig_` are set in here, so the accessors work only once
                // Instantiate has run this builder.
                target_ = &GameObject::Create("CameraTarget", &root.transform()).transform();
                // The pivot has to stay the target's first child, because pivot() fetches it with
                // GetChild(0).
                GameObject& pivot = GameObject::Create("Pivot", target_);
                GameObject& object = GameObject::Create("MainCamera", &pivot.transform());
                auto& camera = object.AddComponent<Engine::Camera>();
                camera.fieldOfView = 50;
                object.AddComponent<Engine::AudioListener>();
                auto& ui = GameObject::Create("UiCamera", &object.transform()).AddComponent<Engine::Camera>();
                auto& skill =
                    GameObject::Create("SkillCamera", &object.transform()).AddComponent<Engine::Camera>();
                // The fields are filled after AddComponent but still inside the builder, ahead of
                // the frame that ends the constructor.
                rig_ = &object.AddComponent<MainCamera>();
                rig_->CameraTarget = target_;
                rig_->currentCamera = &camera;
                rig_->uICamera = &ui;
                rig_->activeSkillCamera = &skill;
                rig_->maxAngleX = 30;
                rig_->bossAppearPrefab = appear;
                rig_->cinematicBossDurationTime = 2;
                rig_->towerSkyPrefab = Engine::MakeTemplate("TowerSky", [](GameObject&) {});
                rig_->towerAppearPrefab = Engine::MakeTemplate("TowerAppear", [](GameObject&) {});
                rig_->cinematicTowerDurationTime = 1.5f;
            }),
        &scene.transform());
    RunFrames(1);
}

// 0 means straight above the look-at point and 90 level with it; a camera 5 up and 5 back from
// that point would give 45.
float RigTest::VerticalAngle() const {
    return Engine::Vector3::Angle(rig_->transform().position() - LookAt(), Engine::Vector3::up);
}

}  // namespace Brennic::Game::View::Testing
