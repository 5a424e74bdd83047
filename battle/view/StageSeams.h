#pragma once

#include <functional>
#include <vector>

#include "platform/core/Task.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Game::View {

class Character3DModel;

// The battle view's calls into the parts of the stage that have classes of their own: the camera
// rig with its boss and tower cinematics, the skill highlighter, the environment streamer and the
// main character's model assembly; and the one call the stage's screens make into the HUD above
// them. Each part fills its slots when it starts and empties them when it goes; an empty slot does
// what its comment says, so fighters are shown (and a fight runs) before those parts exist. One set
// per world, made on first use. Main thread only.
class StageSeams final : public Engine::WorldService {
public:
    // The camera's configurations.
    enum class CameraSetting { NormalCombat = 0, BossCombat = 1, BossDungeonCombat = 2, Moving = 3 };

    explicit StageSeams(Engine::World& /*world*/) {}
    // The slots of the current world.
    static StageSeams& Current() { return Engine::World::Current().Get<StageSeams>(); }

    // Makes the configuration current; the camera eases towards it. Empty: nothing.
    std::function<void(CameraSetting)> changeCameraSetting;
    // The camera target's transform (the point the camera follows), for effects placed at the text
    // locator. Empty, or null: such effects play at the fighter's base.
    std::function<Engine::Transform*()> cameraTargetTransform;
    // The boss appearance: marks over the heroes (`noticePos`), meteors and lights for `spawnCount`
    // bosses; completes when the lights are shown. Empty: completes at once.
    std::function<Engine::Task<void>(std::vector<Engine::Vector3> noticePos, int spawnCount,
                                     Engine::Vector3 baseSpawn, int typeCinematic)>
        startCinematicBossAsync;
    // The tower appearance; completes when its effect is shown. Empty: completes at once.
    std::function<Engine::Task<void>(Engine::Vector3 baseSpawn)> startCinematicTowerAsync;
    // Lays the ground of the area's environment. Empty: completes at once.
    std::function<Engine::Task<void>(int areaId)> changeEnvironment;
    // The skill highlighter: made ready once the HUD exists, and told of every effect and projectile
    // a skill starts (highlighted too while a highlight runs). Empty: nothing.
    std::function<void()> initCinematicSkill;
    std::function<void(Engine::GameObject& highlightObject)> addToCinematicEffectList;
    // Dresses the main character's base model from the description (parts, colours, weapon and the
    // pre-warming of its effects when `needCachedData`), and gives back the parts it holds. Empty:
    // the base model stays as its template made it and holds nothing.
    std::function<void(Character3DModel& model, const Model::CharacterModel& description,
                       bool needCachedData)>
        initMainCharacter;
    std::function<void(Character3DModel& model)> unRefMainCharacter;

    // Hides every part of the HUD overlay (OverlayMenu.ChangeShowSetting with None), for a screen
    // that covers everything. Filled by the HUD overlay while it exists. Empty: nothing.
    std::function<void()> hideOverlayMenu;
};

}  // namespace Brennic::Game::View
