#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Brennic::Game::View {

class CinematicSkill;

// The stage of the application's battle scene ("s_mainGame"): holds the view manager's skill
// highlighter and, while it lives, fills the battle logic's slots that the stage answers (the 3D
// battle camera on and off, a fighter view's new 3D model); it empties them when it goes. One per
// battle scene, on the scene's root. Main thread only.
class MainBattleStage final : public Engine::Component {
public:
    MainBattleStage();
    ~MainBattleStage() override;

    CinematicSkill& Highlighter() { return *highlighter_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<CinematicSkill> highlighter_;
};

// Builds the battle of the application's battle scene under `root`: the stage above, the logic's
// routine host "LogicCorountineService", the ground "EnvironmentManager", the camera rig
// ("CameraRig" with "CameraTarget", its "Pivot" and the "MainCamera" object carrying the 3D camera
// and the rig, with the "UICamera" and "SkillCamera" beside it, and the boss and tower appearances)
// and last the scene's installer "MainSceneContext", which makes the view manager and the director
// from their templates and gives the director the documents the server manager holds (the player
// document looked up there at each use, so that a new login's is the one read). Without a
// server manager holding a configuration the installer binds nothing and says so in the log.
void BuildMainBattleScene(Engine::GameObject& root);

}  // namespace Brennic::Game::View
