#pragma once

#include <set>
#include <string>
#include <vector>

#include "battle/view/environment/EnvironmentConfig.h"
#include "battle/view/environment/EnvironmentObject.h"
#include "battle/view/environment/EnvironmentParentModel.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/math/SlotMap.h"

namespace Engine {
class World;
}

namespace Brennic::Game::Config {

// Lays the ground of the battle's endless road: an environment is a base scene (lighting, fog, a
// sky and its EnvironmentConfig) and several ground-group scenes, each one reusable stretch. The
// manager loads them additively from the content bundles, lays copies of the stretches one after
// another along z, lays one more ahead each time the camera target passes the check marker, hides
// (and so frees) the stretch furthest behind, and tints the environment with one of its colour
// groups. An environment key "<id>-<colour group>-<spawn type>" asks for a streamed road (type 0),
// one fixed stretch (type 1) or no ground (any other type).
//
// State: `Spawning` from the start of an environment change or a streaming step to its end, on
// every path (a failure included), else `Normal`; at most one step runs at a time and each lays one
// stretch and then yields a frame. A ground group that cannot be used (no "[BaseGroup]" root with an
// EnvironmentObject) is logged once, lays nothing, and is not loaded again until the environment
// changes. The manager of the loaded battle scene is `Instance()` and fills the stage's environment
// slot while it lives. The operations resume at the frame loop's update step and end quietly when
// the manager goes. Main thread only.
class EnvironmentManager final
    : public Engine::SingletonComponent<EnvironmentManager, Engine::SingletonPolicy::TakeOver,
                                        Engine::SingletonLifetime::Scene> {
public:
    enum class State { Normal = 0, Spawning = 1 };

    // Stretches kept laid at once.
    static constexpr int SpawnTotal = 6;
    // The start of a fixed arena's stretch.
    static constexpr float FixedStretchZ = 15;
    static constexpr std::string_view BaseGroupPrefix = "[BaseGroup]";
    static constexpr std::string_view BlendColor = "_BlendColor";

    float currentSpawnMarker = 0;
    float currentCheckMarker = 0;
    float currentCameraPos = 0;
    Engine::SlotMap<std::string, Engine::Ref<EnvironmentObject>> cachedEnvironmentObjects;
    // Oldest first.
    std::vector<Engine::Ref<EnvironmentParentModel>> spawnParentModels;
    Engine::Ref<EnvironmentConfig> CurrentConfig;
    int currentColorGroupIndex = 0;
    int typeSpawnMap = 0;
    // Streaming is allowed.
    bool isSpamMap = false;
    State currentState = State::Normal;

    // The area's environment key from the configuration in force (EnvironmentConfigRef); streaming
    // stops, a running step finishes, then the key is applied. An area without a row, or no
    // configuration, fails the task.
    Engine::Task<void> ChangeEnvironment(int areaId);
    // Applies a key: a new environment unloads the old one and loads and lays the new; the same one
    // again changes only the tints. A key of another shape, a base scene that cannot be loaded or
    // that carries no EnvironmentConfig fails the task (the state is Normal again).
    Engine::Task<void> ChangeEnvironment(std::string envData);
    // The camera rig's per-frame report of the target's z: starts one streaming step (not awaited)
    // and returns true when one is due.
    bool CheckSpawnNewObject(float current);
    // Lays one stretch of the streamed road: `index` 0 to 5 while a road is first laid, -1 for a
    // streaming step (which alone sets the state back to Normal).
    Engine::Task<void> SpawnNewModel(int index);
    // Lays the single stretch of a fixed arena, at z 15.
    Engine::Task<void> SpawnNewModel();
    // Forgets everything: the cache, the laid stretches, the environment and the three markers.
    void ResetAll();

    // Registers the bundle kinds "EnvironmentConfig", "EnvironmentObject" and "EnvironmentParentModel".
    static void RegisterKinds(Engine::World& world);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    // The cached ground group, or the group scene loaded and its group cached; null when the scene
    // has none (logged and remembered).
    Engine::Task<EnvironmentObject*> FindOrLoadGroup(std::string name);
    // A free stretch of the ground group `name` of the environment `environmentId`, and its group.
    struct FreeStretch {
        EnvironmentObject* group = nullptr;
        EnvironmentParentModel* stretch = nullptr;
    };
    // Both null when `name` is empty (logged), when the group cannot be had (FindOrLoadGroup), when it
    // has no free stretch, or when this manager went away meanwhile.
    Engine::Task<FreeStretch> TakeFreeStretch(std::string environmentId, std::string name);
    Engine::Task<void> UnloadEnvironment();
    void ApplyColorGroup();

    // Ground groups of this environment found unusable.
    std::set<std::string> brokenGroups;
};

}  // namespace Brennic::Game::Config
