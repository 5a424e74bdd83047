#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Camera;
class GameObject;
class Light;
class Transform;
namespace UI {
class Dropdown;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Ui {

// What the performance screen needs of a battle fighter view, until the battle view is built: how a
// fighter object made from the fighter template is spawned from a model (CharacterView.Spawn) and
// switches its run animation (CharacterAnimation.SetRun). The battle view fills both; with `spawn`
// empty the object is only put at the model's position, with `setRun` empty nothing runs. One per
// world; main thread only.
class PerformanceFighterHooks final : public Engine::WorldService {
public:
    explicit PerformanceFighterHooks(Engine::World&) {}
    std::function<void(Engine::GameObject& fighter,
                       const std::shared_ptr<Game::Model::CharacterModel>& model)>
        spawn;
    std::function<void(Engine::GameObject& fighter, bool isRun)> setRun;
};

// The developer benchmark scene "s_performance": columns of battle heroes run on the spot while the
// battle camera's target moves along, effect templates can be put on every hero, and the graphics
// settings (frame-rate cap, anti-aliasing, texture resolution, screen resolution and density,
// real-time shadows) change while a smoothed frame-rate read-out shows. It draws no conclusion; the
// tester reads the numbers. Only developer builds carry it; nothing in the game opens it.
class PerformanceChecking final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    std::vector<std::string> availableCharacterIds;
    // Hero avatars, by id.
    Engine::SpriteAtlasPtr avatarAtlas;
    Engine::TemplatePtr characterViewTemplate;
    Engine::Ref<Engine::Transform> rootSpawnTransform;
    std::vector<Engine::Ref<Engine::UI::Dropdown>> characterIdDropdown;
    std::vector<Engine::Ref<Engine::UI::Text>> characterAmountText;
    Engine::TemplatePtr effectFx1;
    Engine::TemplatePtr effectFx2;
    Engine::Ref<Engine::UI::Text> fpsText;
    Engine::Ref<Engine::UI::Dropdown> antiAliasDropdown;
    Engine::Ref<Engine::UI::Dropdown> textureSizeDropdown;
    Engine::Ref<Engine::UI::Dropdown> maxFpsDropdown;
    Engine::Ref<Engine::UI::Text> dpiText;
    Engine::Ref<Engine::UI::Text> scaleDpiText;
    Engine::Ref<Engine::UI::Text> systemSizeText;
    Engine::Ref<Engine::UI::Text> customDpiText;
    Engine::Ref<Engine::Light> light;
    Engine::Ref<Engine::Camera> mainCam;
    Engine::MaterialPtr baseTerrainMat;
    Engine::MaterialPtr baseCharacterMat;

    // --- State ------------------------------------------------------------------------------------
    std::vector<int> characterAmounts;
    std::vector<Engine::Ref<Engine::GameObject>> spawnedCharacterViews;
    std::vector<Engine::Ref<Engine::GameObject>> effectObjects1;
    std::vector<Engine::Ref<Engine::GameObject>> effectObjects2;
    Engine::Tween tweenMoveCamera;
    bool isMoving = false;
    float deltaTimeFps = 0;
    int CurrentScreenWidth = 0;
    int CurrentScreenHeight = 0;
    float CurrentScreenDpi = 0;
    float newDpi = 0;

    // Destroys the fighters and spawns each column's amount of its chosen hero. An id the hero table
    // lacks is logged and its column spawns nothing.
    void OnSpawnButtonClicked();
    void OnIncreaseAmountClicked(int index);
    // Never below 0.
    void OnDecreaseAmountClicked(int index);
    // Fighters walk on the spot and the camera target moves, or both stop where they are.
    void SetMoving(bool moving);
    void OnShowEffect1(bool isOn);
    void OnShowEffect2(bool isOn);
    void OnMaxFpsChanged(int value);
    void OnMSAAValueChanged(int value);
    void OnTextureQualityChanged(int value);
    void SetTargetDpi(float dpi);
    void ApplyCustomDPI();
    void ModifyScreenRes(bool increase);
    void ModifyScaleDPI(bool increase);
    void TurnRealtimeShadow(bool isOn);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowEffect(const Engine::TemplatePtr& source, std::vector<Engine::Ref<Engine::GameObject>>& objects,
                    bool isOn);
    void RefreshScreenTexts();
    void ShowAmount(size_t index);

    std::vector<Engine::Tween> fighterMoves_;
};

}  // namespace Brennic::Ui
