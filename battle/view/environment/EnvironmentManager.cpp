/*
 * Loads environments and lays their ground along z. A change by area id resolves a key, waits for
 * running work to end, and passes the key to the second overload, which unloads the old
 * environment, loads the new base scene, lays ground and applies the tints. CheckSpawnNewObject
 * then extends the ground as the camera advances. currentState keeps these operations apart:
 * streaming starts only in Normal, and the area change waits for it. Scenes can go away during a
 * wait, so the coroutines recheck the manager after suspending.
 */
#include "battle/view/environment/EnvironmentManager.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "battle/view/StageSeams.h"
#include "framework/assets/ResourceManager.h"
#include "model/config/ConfigAll.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/RenderSettings.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Game::Config {

namespace {

// Puts the state back to Normal when the operation that holds it ends, however it ends.
struct NormalOnExit {
    // An empty reference makes the guard do nothing, which SpawnNewModel uses to leave the state
    // alone.
    explicit NormalOnExit(Engine::Ref<EnvironmentManager> owner) : manager(std::move(owner)) {}
    Engine::Ref<EnvironmentManager> manager;
    // A copy would put the state back to Normal as soon as the first of the two was destroyed,
    // while the operation still ran.
    NormalOnExit(const NormalOnExit&) = delete;
    NormalOnExit& operator=(const NormalOnExit&) = delete;
    ~NormalOnExit() {
        if (EnvironmentManager* live = manager.Get())
            live->currentState = EnvironmentManager::State::Normal;
    }
};

// The whole text must be a number: "12" passes, while "12x" and an empty text fail.
bool ParseInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

struct EnvironmentKey {
    std::string id;
    int colorGroup = 0;
    int spawnType = 0;
};

// Splits the key at its two dashes: "forest-2-1" gives id "forest", colour group 2 and spawn type
// 1.
EnvironmentKey ParseKey(const std::string& envData) {
    const size_t first = envData.find('-');
    const size_t second = first == std::string::npos ? first : envData.find('-', first + 1);
    EnvironmentKey key;
    // The order of tests matters, since the substrings are cut only once both dashes are known to
    // exist. A third dash is refused, which also rules out negative numbers, and first > 0 refuses
    // an empty id.
    const bool shaped =
        second != std::string::npos && envData.find('-', second + 1) == std::string::npos && first > 0 &&
        ParseInt(std::string_view(envData).substr(first + 1, second - first - 1), key.colorGroup) &&
        ParseInt(std::string_view(envData).substr(second + 1), key.spawnType);
    if (!shaped)
        throw std::invalid_argument("EnvironmentManager: the environment key \"" + envData +
                                    "\" is not <id>-<colour group>-<spawn type>");
    key.id = envData.substr(0, first);
    return key;
}

std::string BaseScene(const std::string& id) {
    return "s_" + id + "_base";
}

// Turns a missing manager into an exception, which inside the coroutines below makes their task
// fail.
AssetBundle::ResourceManager& Resources() {
    AssetBundle::ResourceManager* resources = AssetBundle::ResourceManager::Instance();
    if (!resources)
        throw std::runtime_error("EnvironmentManager: there is no resource manager to load scenes from");
    return *resources;
}

// The colour is written to the shared material, so it shows on other renderers using the same
// material object too. A missing renderer or material is skipped.
void Tint(Engine::Renderer* renderer, const Engine::Color& color) {
    if (Engine::MaterialPtr material = renderer ? renderer->sharedMaterial() : nullptr)
        material->SetColor(EnvironmentManager::BlendColor, color);
}

}  // namespace

void EnvironmentManager::RegisterKinds(Engine::World& world) {
    auto& types = world.Get<Engine::BundleComponentTypes>();
    types.Register<EnvironmentConfig>("EnvironmentConfig");
    types.Register<EnvironmentObject>("EnvironmentObject");
    types.Register<EnvironmentParentModel>("EnvironmentParentModel");
}

void EnvironmentManager::OnSingletonAwake() {
    cachedEnvironmentObjects.Clear();
    spawnParentModels.clear();
    currentState = State::Normal;
    Engine::Ref<EnvironmentManager> self(this);
    // The hook lives in the world's StageSeams and can outlast this object, so it holds a
    // reference and yields a finished task once the manager is gone. The lambda only forwards the
    // task and is no coroutine itself, so its capture is not needed after it returns.
    GetWorld().Get<View::StageSeams>().changeEnvironment = [self](int areaId) -> Engine::Task<void> {
        if (EnvironmentManager* live = self.Get())
            return live->ChangeEnvironment(areaId);
        return Engine::CompletedTask();
    };
}

void EnvironmentManager::OnSingletonDestroy() {
    // A manager that does not hold the instance must leave the hook alone, as it belongs to the
    // one that does.
    if (HoldsInstance())
        GetWorld().Get<View::StageSeams>().changeEnvironment = nullptr;
}

// --- Environment changes ----------------------------------------------------------------------------

Engine::Task<void> EnvironmentManager::ChangeEnvironment(int areaId) {
    Engine::Ref<EnvironmentManager> self(this);
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    // Both lookups come before any state is changed, so a failure here leaves the current
    // environment and its streaming as they were.
    if (!config)
        throw std::runtime_error("EnvironmentManager: no configuration in force to find area " +
                                 std::to_string(areaId) + "'s environment");
    const Server::ConfigModel::EnvironmentConfig* row = config->EnvironmentConfigRef.Find(areaId);
    if (!row)
        throw std::out_of_range("EnvironmentManager: area " + std::to_string(areaId) + " has no environment");
    // Copied because the configuration row need not outlive the waits below.
    const std::string key = row->environmentId;
    // Stops CheckSpawnNewObject from starting further steps, so the wait below has at most the
    // work already running to sit out.
    isSpamMap = false;
    // A destroyed manager also counts as done. Otherwise the wait would go on and read
    // currentState from a dead object, so !self must be tested first.
    const auto normal = [this, self] { return !self || currentState == State::Normal; };
    // Awaiters are named locals: GCC 12 mishandles owning captures in temporaries of a co_await.
    auto finished = Engine::WaitUntil(normal);
    co_await finished;
    if (!self)
        co_return;
    co_await ChangeEnvironment(key);
    if (!self)
        co_return;
    auto settled = Engine::WaitUntil(normal);
    co_await settled;
}

// Does not wait for Normal itself; the overload by area id does that before calling it.
Engine::Task<void> EnvironmentManager::ChangeEnvironment(std::string envData) {
    Engine::Ref<EnvironmentManager> self(this);
    // A malformed key throws here, before the state or the current environment is touched.
    const EnvironmentKey key = ParseKey(envData);
    currentColorGroupIndex = key.colorGroup;
    typeSpawnMap = key.spawnType;
    // Spawn type 0 is the streamed ground, the one kind that CheckSpawnNewObject extends.
    isSpamMap = typeSpawnMap == 0;
    // A streamed environment keeps the markers of the one before it, so its ground is laid around
    // the point already reached.
    if (typeSpawnMap != 0) {
        currentSpawnMarker = 0;
        currentCheckMarker = 0;
        currentCameraPos = 0;
    }
    currentState = State::Spawning;
    // Covers the early returns and exceptions below: if a scene fails to load, the state still
    // returns to Normal and a later change does not wait forever.
    NormalOnExit normal(self);

    // With the same id the loaded scenes are kept, and the change comes down to new settings and
    // tints.
    if (EnvironmentConfig* loaded = CurrentConfig.Get(); loaded && loaded->EnvironmentId != key.id) {
        co_await UnloadEnvironment();
        if (!self)
            co_return;
    }
    if (!CurrentConfig) {
        Engine::World& world = GetWorld();
        co_await Resources().LoadScene(BaseScene(key.id), Engine::LoadSceneMode::Additive);
        if (!self)
            co_return;
        if (Engine::Scene* base = world.GetSceneByName(BaseScene(key.id)))
            world.SetActiveScene(*base);
        if (!CurrentConfig) {
            // Its environment component registers when the scene starts; give it one frame.
            co_await Engine::NextFrame();
            if (!self)
                co_return;
        }
        // Without the config component there are no group names or tints to work with, so the
        // change fails here.
        if (!CurrentConfig)
            throw std::runtime_error("EnvironmentManager: the scene \"" + BaseScene(key.id) +
                                     "\" carries no EnvironmentConfig");
    }
    // A newly loaded config has an empty id, so this block runs once per loaded environment.
    // Asking for the same id again lays no second ground.
    if (CurrentConfig->EnvironmentId != key.id) {
        CurrentConfig->EnvironmentId = key.id;
        View::StageSeams* stage = GetWorld().TryGet<View::StageSeams>();
        Engine::Transform* target =
            stage && stage->cameraTargetTransform ? stage->cameraTargetTransform() : nullptr;
        // Under the camera target the sky moves along with it. UnloadEnvironment has to destroy it
        // separately for this reason.
        if (Engine::MeshRenderer* sky = CurrentConfig->SkyboxObject.Get(); sky && target)
            sky->transform().SetParent(target, false);
        // Type 0 lays SpawnTotal stretches in a row and type 1 a single fixed one; other values
        // lay no ground.
        if (typeSpawnMap == 0) {
            for (int i = 0; i < SpawnTotal; ++i) {
                co_await SpawnNewModel(i);
                if (!self || !CurrentConfig)
                    co_return;
            }
        } else if (typeSpawnMap == 1) {
            co_await SpawnNewModel();
            if (!self || !CurrentConfig)
                co_return;
        }
    }
    currentState = State::Normal;
    ApplyColorGroup();
}

// Needs a live CurrentConfig. Ground groups go first, then the sky, the base scene and finally the
// environment's resources.
Engine::Task<void> EnvironmentManager::UnloadEnvironment() {
    Engine::Ref<EnvironmentManager> self(this);
    Engine::World& world = GetWorld();
    // Copied because the config goes away with the base scene, while the id is still needed to
    // release the resources.
    const std::string oldId = CurrentConfig->EnvironmentId;
    spawnParentModels.clear();
    // The names are gathered first so that no iterator into the map is held across the waits.
    std::vector<std::string> groups;
    for (const auto& [name, group] : cachedEnvironmentObjects)
        groups.push_back(name);
    // Scenes in which no ground group was found are loaded as well, so they have to be unloaded
    // with the others.
    groups.insert(groups.end(), brokenGroups.begin(), brokenGroups.end());
    for (const std::string& name : groups) {
        if (world.GetSceneByName(name)) {
            co_await world.UnloadSceneAsync(name);
            if (!self)
                co_return;
        }
    }
    cachedEnvironmentObjects.Clear();
    brokenGroups.clear();
    // Must precede the unloading of the base scene, since the config that leads to the sky belongs
    // to that scene.
    if (EnvironmentConfig* config = CurrentConfig.Get()) {
        if (Engine::MeshRenderer* sky = config->SkyboxObject.Get())
            world.Destroy(sky->gameObject());
    }
    if (world.GetSceneByName(BaseScene(oldId))) {
        co_await world.UnloadSceneAsync(BaseScene(oldId));
        if (!self)
            co_return;
    }
    co_await Resources().UnloadGroupScene(oldId);
    if (!self)
        co_return;
    // The empty reference is what makes ChangeEnvironment load the next base scene.
    CurrentConfig = nullptr;
}

void EnvironmentManager::ApplyColorGroup() {
    EnvironmentConfig* config = CurrentConfig.Get();
    if (!config)
        return;
    // With two colour groups, indices 0 and 1 are valid and 2 is refused. A bad index is logged
    // and leaves the ground, fog and sky untinted by this change.
    if (currentColorGroupIndex < 0 ||
        static_cast<size_t>(currentColorGroupIndex) >= config->ColorGroupConfig.size()) {
        Engine::Log::Error("EnvironmentManager: \"" + config->EnvironmentId + "\" has no colour group " +
                           std::to_string(currentColorGroupIndex) + "; its tints stay as they are");
        return;
    }
    const EnvironmentConfig::ColorConfig& colors =
        config->ColorGroupConfig[static_cast<size_t>(currentColorGroupIndex)];
    // The first stretch is the oldest one still laid; without one, fog and sky are tinted all the
    // same.
    EnvironmentParentModel* first = spawnParentModels.empty() ? nullptr : spawnParentModels.front().Get();
    if (first) {
        for (const Engine::Ref<Engine::MeshRenderer>& renderer : first->UniqueObjectMeshRenderer)
            Tint(renderer.Get(), colors.ObjectColor);
        Tint(first->TerrainMeshRenderer.Get(), colors.TerrainColor);
    }
    Engine::RenderSettings::Current().fogColor = colors.FogColor;
    Tint(config->SkyboxObject.Get(), colors.SkyboxColor);
}

// --- Streaming ---------------------------------------------------------------------------------------

bool EnvironmentManager::CheckSpawnNewObject(float current) {
    currentCameraPos = current;
    if (currentState != State::Normal || current < currentCheckMarker || !isSpamMap)
        return false;
    // The step holds the state at Spawning until it ends, so calls made meanwhile are turned away
    // and steps cannot overlap.
    Engine::Forget(SpawnNewModel(-1));
    return true;
}

Engine::Task<EnvironmentObject*> EnvironmentManager::FindOrLoadGroup(std::string name) {
    Engine::Ref<EnvironmentManager> self(this);
    // An entry whose group has been destroyed does not count as cached, and its scene is loaded
    // again.
    if (const Engine::Ref<EnvironmentObject>* cached = cachedEnvironmentObjects.Find(name); cached && *cached)
        co_return cached->Get();
    // A scene already found to have no group is not loaded a second time; the caller gets null at
    // once.
    if (brokenGroups.contains(name))
        co_return nullptr;
    co_await Resources().LoadScene(name, Engine::LoadSceneMode::Additive);
    if (!self)
        co_return nullptr;
    if (Engine::Scene* scene = GetWorld().GetSceneByName(name)) {
        for (Engine::GameObject* root : scene->GetRootGameObjects()) {
            if (!root->name().starts_with(BaseGroupPrefix))
                continue;
            // A root with the right prefix but without the component is passed over, and the
            // search goes on with the next root.
            if (EnvironmentObject* group = root->GetComponent<EnvironmentObject>()) {
                cachedEnvironmentObjects.Set(name, Engine::Ref<EnvironmentObject>(group));
                co_return group;
            }
        }
    }
    Engine::Log::Error("[Error] Scene " + name + " can not find [BaseGroup]");
    brokenGroups.insert(name);
    co_return nullptr;
}

// Returns the group and the stretch together or both null, so callers can test the stretch alone
// and then use the group.
Engine::Task<EnvironmentManager::FreeStretch> EnvironmentManager::TakeFreeStretch(std::string environmentId,
                                                                                  std::string name) {
    Engine::Ref<EnvironmentManager> self(this);
    if (name.empty()) {
        Engine::Log::Error("EnvironmentManager: \"" + environmentId + "\" names no ground group");
        co_return FreeStretch{};
    }
    EnvironmentObject* group = co_await FindOrLoadGroup(name);
    if (!self || !group)
        co_return FreeStretch{};
    EnvironmentParentModel* stretch = group->GetFreEnvironmentParentModel();
    if (!stretch)
        co_return FreeStretch{};
    co_return FreeStretch{group, stretch};
}

Engine::Task<void> EnvironmentManager::SpawnNewModel(int index) {
    Engine::Ref<EnvironmentManager> self(this);
    currentState = State::Spawning;
    // Only a streaming step ends in Normal; the initial laying belongs to its environment change.
    Engine::Ref<EnvironmentManager> owner = index == -1 ? self : Engine::Ref<EnvironmentManager>();
    NormalOnExit normal(owner);
    // The config is read before the first wait and not used after it, as the environment may have
    // gone by then.
    EnvironmentConfig* config = CurrentConfig.Get();
    if (!config)
        co_return;
    Engine::Task<FreeStretch> taking = TakeFreeStretch(config->EnvironmentId, config->GetRandomSceneName());
    const FreeStretch taken = co_await taking;
    EnvironmentObject* group = taken.group;
    EnvironmentParentModel* stretch = taken.stretch;
    // Nothing has moved yet, so after a failed streaming step the check marker still stands and
    // the next camera report past it tries again with a new pick.
    if (!self || !stretch)
        co_return;
    // Starts the row two lengths behind the check marker: with the marker at 0 and stretches 50
    // long, they are placed at -100, -50, 0, 50 and so on.
    if (index == 0)
        currentSpawnMarker = currentCheckMarker - 2 * group->Length;
    stretch->transform().SetPosition(Engine::Vector3(0, 0, currentSpawnMarker));
    // Advances by this group's own length, so groups of different lengths still join end to end.
    currentSpawnMarker += group->Length;
    spawnParentModels.emplace_back(stretch);
    // At most SpawnTotal stretches stay laid. The oldest is switched off, not destroyed, and the
    // list keeps its laying order, on which the check below depends.
    if (spawnParentModels.size() > static_cast<size_t>(SpawnTotal)) {
        if (EnvironmentParentModel* oldest = spawnParentModels.front().Get())
            oldest->gameObject().SetActive(false);
        spawnParentModels.erase(spawnParentModels.begin());
    }
    // The fourth stretch is the next trigger. In the row above it lies at 50, so a camera at 50
    // starts a step; once the oldest is dropped, the trigger moves on to 100.
    if (spawnParentModels.size() > 3) {
        if (EnvironmentParentModel* fourth = spawnParentModels[3].Get())
            currentCheckMarker = fourth->transform().position().z;
    }
    // Spreads the initial laying over frames, and in streaming holds Spawning one frame longer
    // before the guard releases it.
    co_await Engine::NextFrame();
}

Engine::Task<void> EnvironmentManager::SpawnNewModel() {
    Engine::Ref<EnvironmentManager> self(this);
    // There is no guard here: the state stays at Spawning until the environment change that called
    // this ends it.
    currentState = State::Spawning;
    EnvironmentConfig* config = CurrentConfig.Get();
    if (!config)
        co_return;
    // Takes the first group by index, so the layout is the same each time and the random history
    // is not touched.
    Engine::Task<FreeStretch> taking = TakeFreeStretch(config->EnvironmentId, config->GetSceneNameByIndex(0));
    const FreeStretch taken = co_await taking;
    EnvironmentParentModel* stretch = taken.stretch;
    if (!self || !stretch)
        co_return;
    // The stretch stands at a fixed place and no marker moves, because this kind of ground is not
    // streamed.
    stretch->transform().SetPosition(Engine::Vector3(0, 0, FixedStretchZ));
    spawnParentModels.emplace_back(stretch);
    co_await Engine::NextFrame();
}

// Only drops references and sets the markers to zero; loaded scenes stay loaded, unlike with
// UnloadEnvironment.
void EnvironmentManager::ResetAll() {
    cachedEnvironmentObjects.Clear();
    spawnParentModels.clear();
    CurrentConfig = nullptr;
    currentSpawnMarker = 0;
    currentCheckMarker = 0;
    currentCameraPos = 0;
}

}  // namespace Brennic::Game::Config
