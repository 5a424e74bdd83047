/*
 * Builds the screen stack's objects in code and registers them as templates under resource names.
 * Each Build function fills in the root object it is given. The transition template is made once
 * and used twice: under its own resource name and as the manager's transitionTemplate. Inside it,
 * the fade clips write to the trigger's Alpha and carry an event at their end, and the trigger is
 * wired to both the image and the SceneTransition.
 */
#include "framework/scenes/SceneResources.h"

#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneTransition.h"
#include "framework/scenes/SceneTransitionEventTrigger.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Brennic::Rpg::SceneManager {

namespace {

using Global = Brennic::Game::Constant::Global;

// Above every screen (popups reach 2000 and more); the overlay message box lies higher still.
constexpr int kTransitionSortingOrder = 30000;

// Anchors on the parent's opposite corners with zero offsets make the object cover its parent at
// any size. The cast is unchecked, so pass only objects that have a RectTransform, such as those
// from CreateUI.
void Stretch(Engine::GameObject& object) {
    auto& rect = static_cast<Engine::RectTransform&>(object.transform());
    rect.anchorMin = Engine::Vector2(0, 0);
    rect.anchorMax = Engine::Vector2(1, 1);
    rect.SetOffsetMin(Engine::Vector2(0, 0));
    rect.SetOffsetMax(Engine::Vector2(0, 0));
}

// A one-second fade of the trigger's Alpha from `from` to `to`, with `endEvent` at its end.
Engine::AnimationClipPtr FadeClip(const char* name, float from, float to, const char* endEvent) {
    // The length of one second lets SceneTransition use 1 / fade time as the playing speed: a fade
    // of 0.3 s plays at about 3.33. The end event's time below must stay equal to this length.
    auto clip = std::make_shared<Engine::AnimationClip>(name, 1.0f);
    Engine::AnimationCurve curve;
    curve.keys = {{0, from}, {1, to}};
    clip->AddCurve(
        "",
        [](Engine::GameObject& object, float value) {
            // The trigger is looked up at each sample, since BuildTransition adds it only after
            // the clips are made.
            if (auto* trigger = object.GetComponent<SceneTransitionEventTrigger>())
                trigger->Alpha = value;
        },
        curve);
    clip->AddEvent(1.0f, endEvent);
    return clip;
}

void BuildShield(Engine::GameObject& root) {
    root.SetLayer("UI");
    root.AddComponent<Engine::UI::Image>();
    root.AddComponent<Engine::UI::Button>();
}

void BuildTransition(Engine::GameObject& root) {
    root.SetLayer("UI");
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.sortingOrder = kTransitionSortingOrder;

    Engine::GameObject& imageObject = Engine::GameObject::CreateUI("Image", &root.transform());
    imageObject.SetLayer("UI");
    Stretch(imageObject);
    auto& image = imageObject.AddComponent<Engine::UI::Image>();
    image.color = Engine::Color(0, 0, 0, 0);
    auto& animation = imageObject.AddComponent<Engine::Animation>();
    // SceneTransition chooses the clip and its speed, so activating the object must not start one
    // by itself.
    animation.playAutomatically = false;
    // The values are the cover's opacity, not the scene's: fading in goes from 1 to 0 and uncovers
    // the scene, fading out goes from 0 to 1 and hides it.
    animation.AddClip(FadeClip("FadeIn", 1, 0, "OnFadedIn"));
    animation.AddClip(FadeClip("FadeOut", 0, 1, "OnFadedOut"));
    auto& trigger = imageObject.AddComponent<SceneTransitionEventTrigger>();
    trigger.image = &image;

    auto& transition = root.AddComponent<SceneTransition>();
    transition.shieldAnimation = &animation;
    trigger.target = &transition;
    // Going through the transition's own SetActive() keeps its `active` flag in step with the
    // object, which starts hidden.
    transition.SetActive(false);
}

void BuildSceneManager(Engine::GameObject& root, Engine::TemplatePtr transition) {
    auto& manager = root.AddComponent<SceneManager>();
    // The order matters: defaultMainTabIndex counts from 0, so 2 picks IdleMainMenu. Change both
    // together.
    manager.listMainTab = {
        std::string(Global::SceneName::BaseMainMenu), std::string(Global::SceneName::ModeMainMenu),
        std::string(Global::SceneName::IdleMainMenu), std::string(Global::SceneName::Formation)};
    manager.defaultMainTabIndex = 2;  // "s_idle_menu", the main screen the HUD shows first
    manager.ShieldColor = Engine::Color(0, 0, 0, 0.7f);
    manager.SceneAnimationTime = 0.3f;
    manager.SceneFadeTime = 0.3f;
    manager.transitionTemplate = std::move(transition);

    // The interface camera the screens' canvases render through: it draws only the UI layer, over
    // the scene's own cameras.
    Engine::GameObject& cameraObject = Engine::GameObject::Create("UICamera", &root.transform());
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.clearFlags = Engine::CameraClearFlags::Depth;
    // The mask holds one bit per layer; a layer numbered 5 would give 32. Objects on other layers
    // are not drawn by this camera, which is why the builders put theirs on "UI".
    camera.cullingMask = 1 << root.GetWorld().NameToLayer("UI");
    camera.renderType = Engine::CameraRenderType::Overlay;
    camera.depth = 10;
    manager.cameraUi = &camera;
}

}  // namespace

void RegisterSceneResources(Engine::World& world) {
    Engine::Resources& resources = world.resources();
    resources.AddTemplate("Shield", Engine::MakeUITemplate("Shield", BuildShield));
    Engine::TemplatePtr transition = Engine::MakeUITemplate("SceneTransition", BuildTransition);
    resources.AddTemplate("Setting/SceneTransition", transition);
    resources.AddTemplate("Setting/SceneManager",
                          Engine::MakeTemplate("SceneManager", [transition](Engine::GameObject& root) {
                              BuildSceneManager(root, transition);
                          }));
}

}  // namespace Brennic::Rpg::SceneManager
