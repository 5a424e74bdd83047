/*
 * Moves the renderers of chosen objects to a dedicated render layer, switches on the camera kept
 * for it and slows the game, then undoes all three. Init looks up the layer and the camera rig, so
 * both must exist before it runs. HighlightObjects opens a highlight, AddToCinematicEffectList
 * extends it and ResetHighlightObjects closes it. Two parallel lists, which must stay equal in
 * length and order, hold what has to be restored.
 */
#include "battle/view/cinematic/CinematicSkill.h"

#include <algorithm>

#include "battle/view/IInGameMenu.h"
#include "battle/view/StageSeams.h"
#include "battle/view/camera/MainCamera.h"
#include "framework/scenes/Global.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Canvas.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::View {

namespace {
using Global = Constant::Global;
constexpr int FirstGameLayer = 8;
constexpr int LayerCount = 32;
}  // namespace

// The shared cell holds this object's address. Attach gives the stage weak references to the cell,
// so the slots do not keep the highlighter alive and do nothing once it is gone.
CinematicSkill::CinematicSkill() : self_(std::make_shared<CinematicSkill*>(this)) {}

CinematicSkill::~CinematicSkill() {
    *self_ = nullptr;
}

void CinematicSkill::DefineLayer(Engine::World& world) {
    if (world.NameToLayer(Global::ActiveSkillLayer) >= 0)
        return;
    // An empty name marks a free layer: with 8 and 9 named and 10 unnamed, the result is 10. If 8
    // to 31 are all named, nothing is defined and only the error is logged.
    for (int layer = FirstGameLayer; layer < LayerCount; ++layer) {
        if (world.LayerToName(layer).empty()) {
            world.DefineLayer(layer, Global::ActiveSkillLayer);
            return;
        }
    }
    Engine::Log::Error("CinematicSkill: no free layer for \"" + Global::ActiveSkillLayer + "\"");
}

void CinematicSkill::Attach(StageSeams& seams) {
    std::weak_ptr<CinematicSkill*> weak = self_;
    seams.initCinematicSkill = [weak] {
        if (auto held = weak.lock(); held && *held)
            (*held)->Init();
    };
    seams.addToCinematicEffectList = [weak](Engine::GameObject& object) {
        if (auto held = weak.lock(); held && *held)
            (*held)->AddToCinematicEffectList(object);
    };
}

void CinematicSkill::Init() {
    MainCamera* rig = MainCamera::Instane();
    // Without a rig the reference stays empty; highlights then still change layers and speed, but
    // no camera is switched.
    activeSkillCamera = rig ? rig->activeSkillCamera : Engine::Ref<Engine::Camera>();
    activeSkillLayer = Engine::World::Current().NameToLayer(Global::ActiveSkillLayer);
    if (activeSkillLayer < 0)
        Engine::Log::Error("CinematicSkill: there is no layer \"" + Global::ActiveSkillLayer +
                           "\"; highlights move nothing");
    IInGameMenu* hud = IInGameMenu::Instance();
    Engine::UI::Canvas* canvas = hud ? hud->mainCanvas.Get() : nullptr;
    Engine::Camera* uiCamera = rig ? rig->UiCamera() : nullptr;
    if (canvas && uiCamera) {
        canvas->worldCamera = Engine::Ref<Engine::Camera>(uiCamera);
        canvas->transform().SetParent(&uiCamera->transform(), true);
    }
    if (Engine::Camera* camera = activeSkillCamera.Get())
        camera->SetEnabled(false);
}

void CinematicSkill::Add(Engine::Renderer& renderer) {
    const bool known =
        std::any_of(highlightObjectList.begin(), highlightObjectList.end(),
                    [&](const Engine::Ref<Engine::Renderer>& held) { return held.Get() == &renderer; });
    if (known)
        return;
    highlightObjectList.emplace_back(&renderer);
    // Read before the layer changes. For an object on layer 0 with two renderers and a highlight
    // layer of 10, the entries are 0 and 10; restoring backwards sets 10, then 0.
    currentHighlightLayers.push_back(renderer.gameObject().layer());
    if (activeSkillLayer >= 0)
        renderer.gameObject().SetLayer(activeSkillLayer);
}

void CinematicSkill::HighlightObjects(const std::vector<Engine::GameObject*>& objects) {
    // Removes duplicates when both an object and one of its children are passed in.
    std::vector<Engine::Renderer*> found;
    for (Engine::GameObject* object : objects) {
        if (!object)
            continue;
        for (Engine::Renderer* renderer : object->GetComponentsInChildren<Engine::Renderer>(true)) {
            if (std::find(found.begin(), found.end(), renderer) == found.end())
                found.push_back(renderer);
        }
    }
    isHighlighting = true;
    if (Engine::Camera* camera = activeSkillCamera.Get())
        camera->SetEnabled(true);
    for (Engine::Renderer* renderer : found)
        Add(*renderer);
    Rpg::Utils::Utilities::SetTimeScaleCinematic(Global::SkillCinematicSlow);
}

void CinematicSkill::AddToCinematicEffectList(Engine::GameObject& hightlightObject) {
    // Outside a highlight no reset would follow to give the layer back.
    if (!isHighlighting)
        return;
    for (Engine::Renderer* renderer : hightlightObject.GetComponentsInChildren<Engine::Renderer>(true))
        Add(*renderer);
}

void CinematicSkill::ResetHighlightObjects() {
    if (!isHighlighting)
        return;
    // Lowered before the callback runs, so a highlight started there is not cancelled by this
    // call.
    isHighlighting = false;
    if (Engine::Camera* camera = activeSkillCamera.Get())
        camera->SetEnabled(false);
    // Last first, so that an object with several renderers gets the layer it had before the first.
    for (size_t i = highlightObjectList.size(); i-- > 0;) {
        // A renderer destroyed meanwhile is skipped; its entry stays until the loop ends, so the
        // indices of both lists keep matching.
        if (Engine::Renderer* renderer = highlightObjectList[i].Get())
            renderer->gameObject().SetLayer(currentHighlightLayers[i]);
    }
    // The lists are emptied before the callback, which may start the next highlight.
    highlightObjectList.clear();
    currentHighlightLayers.clear();
    Rpg::Utils::Utilities::SetTimeScaleCinematic(1);
    // A copy runs, so that the callback may replace itself.
    if (std::function<void()> ended = OnEffectEnded)
        Engine::Guarded("the end of a skill highlight", [&] { ended(); });
}

}  // namespace Brennic::Game::View
