#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {
class Camera;
class GameObject;
class Renderer;
class World;
}  // namespace Engine

namespace Brennic::Game::View {

class StageSeams;

// The active-skill highlight of a view manager: chosen objects move to the "ActiveSkill" layer,
// which the rig's skill camera draws over the dimmed screen, while the game runs at half its speed
// (the cinematic time-scale factor). Effects a skill spawns during a highlight are highlighted too.
// Ending the highlight gives every object back the layer it had and the factor back to 1.
//
// A plain object held by its view manager; Attach fills the stage's highlight slots with it for as
// long as it lives. Main thread only.
class CinematicSkill {
public:
    CinematicSkill();
    ~CinematicSkill();
    CinematicSkill(const CinematicSkill&) = delete;
    CinematicSkill& operator=(const CinematicSkill&) = delete;

    Engine::Ref<Engine::Camera> activeSkillCamera;
    // Every renderer moved to the highlight layer, and the layer its object had, in the same order.
    std::vector<Engine::Ref<Engine::Renderer>> highlightObjectList;
    std::vector<int> currentHighlightLayers;
    bool isHighlighting = false;
    int activeSkillLayer = -1;
    // Called when a highlight ends, after the layers and the time scale are back (so it may start
    // the next one); may be empty. A callback that throws is logged.
    std::function<void()> OnEffectEnded;

    // Fills the stage's slots (made ready, told of new effects) with this highlighter.
    void Attach(StageSeams& seams);
    // Defines the render layer "ActiveSkill" (the first free layer from 8) unless it exists.
    static void DefineLayer(Engine::World& world);

    // Once the battle HUD exists: takes the rig's skill camera, the layer's index, has the rig's
    // interface camera draw the HUD's main canvas (moved under it, keeping its place) and switches
    // the skill camera off.
    void Init();
    // Highlights every renderer on the objects and below them (inactive ones included), each once.
    void HighlightObjects(const std::vector<Engine::GameObject*>& objects);
    // During a highlight, highlights the object's renderers not yet highlighted; otherwise nothing.
    void AddToCinematicEffectList(Engine::GameObject& hightlightObject);
    // Ends a running highlight; otherwise nothing.
    void ResetHighlightObjects();

private:
    void Add(Engine::Renderer& renderer);
    std::shared_ptr<CinematicSkill*> self_;
};

}  // namespace Brennic::Game::View
