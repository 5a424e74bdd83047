/*
 * Counts the uses of hero and main-character part templates and frees unused ones in sweeps. A
 * load counts its use first, sweeps if the table is over its limit, then fetches the template
 * through the resource manager and takes the count back if nothing usable comes. Giving a use back
 * just lowers a number; the sweep empties pools, unloads templates and forgets ids. Built-in
 * resources go through a separate cache without counts. The tables sit in one service of the
 * current world.
 */
#include "framework/assets/InternalResourceManager.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "framework/assets/Character3DModel.h"
#include "framework/assets/ResourceManager.h"
#include "framework/scenes/Global.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Brennic::Utils {

namespace {

using Game::View::Character3DModel;
using Table = Engine::SlotMap<std::string, int>;

// The tables of one world.
class InternalResourceState final : public Engine::WorldService {
public:
    explicit InternalResourceState(Engine::World&) {}
    std::map<std::string, Engine::TemplatePtr, std::less<>> ResourceCache;
    Table FollowerUsing;
    Table MainCharPartUsing;
};

InternalResourceState& State() {
    return Engine::World::Current().Get<InternalResourceState>();
}

// Throws instead of returning null, so callers use the result unchecked. ReleaseUnused calls it
// inside its guarded steps, which puts that throw under the guard as well.
AssetBundle::ResourceManager& Resources() {
    AssetBundle::ResourceManager* resources = AssetBundle::ResourceManager::Instance();
    if (!resources)
        throw std::runtime_error("there is no resource manager");
    return *resources;
}

// Loading and releasing both build the name here, so a sweep unloads the very name that was
// loaded: id "7" gives "PRB_7" both times.
std::string FollowerResource(std::string_view followerId) {
    return "PRB_" + std::string(followerId);
}

// One more use of `id`; true when the entry is new.
bool CountUse(Table& table, std::string_view id) {
    const bool added = !table.ContainsKey(id);
    if (added)
        table.Add(std::string(id), 0);
    ++table.At(id);
    return added;
}

// Takes back the use a failed load counted: an entry that load made goes again.
void UncountUse(Table& table, std::string_view id, bool added) {
    // The entry may be gone by now: during an asynchronous load, ForceStop can zero the count and
    // a sweep can then remove the id.
    int* count = table.Find(id);
    if (!count)
        return;
    --*count;
    // If another load raised the count to 2 in the meantime, it falls to 1 here and the entry
    // stays for that load.
    if (added && *count <= 0)
        table.Remove(id);
}

// Releases every unused id of `table`: `prepare` runs on its template first, then the template and
// its bundle are unloaded; last the engine sweeps the assets nothing holds.
template <class Prepare>
void ReleaseUnused(Table& table, std::string (*resourceOf)(std::string_view), Prepare prepare) {
    // The unused ids are copied out first, so the table is not changed while it is being walked.
    std::vector<std::string> noted;
    for (const auto& [id, count] : table) {
        if (count <= 0)
            noted.push_back(id);
    }
    for (const std::string& id : noted) {
        const std::string resource = resourceOf(id);
        // Must run before the unload, because the configurations that say which pools to empty are
        // read from the template itself.
        Engine::Guarded([&] { return "releasing \"" + resource + "\""; },
                        [&] { prepare(id, Resources().LoadObject(resource)); });
        Engine::Guarded([&] { return "unloading \"" + resource + "\""; },
                        [&] { Resources().UnloadObject(resource); });
    }
    for (const std::string& id : noted)
        table.Remove(id);
    Engine::World::Current().UnloadUnusedAssets();
}

std::string PartResource(std::string_view path) {
    return std::string(path);
}

}  // namespace

Engine::TemplatePtr InternalResourceManager::LoadBuiltIn(std::string_view path) {
    auto& cache = State().ResourceCache;
    auto it = cache.find(path);
    // The load runs before emplace, so one that throws leaves no entry and the next call tries
    // again.
    if (it == cache.end())
        it = cache.emplace(std::string(path), Engine::World::Current().resources().LoadTemplate(path)).first;
    return it->second;
}

Engine::TemplatePtr InternalResourceManager::LoadAssetBundleResource(std::string_view resourceId) {
    return Resources().LoadObject(resourceId);
}

Character3DModel* InternalResourceManager::LoadFollower(std::string_view followerId) {
    Table& table = State().FollowerUsing;
    // Counting comes before the sweep so that a new id, now at 1, is not taken for unused. With 20
    // ids held, a new one makes 21 and starts the sweep; if all are in use, none is released and
    // the table grows past the limit.
    const bool added = CountUse(table, followerId);
    if (table.Count() > MaxFollowers)
        ClearCachedUnusedFollower();
    Character3DModel* model = nullptr;
    try {
        model =
            Engine::TemplateComponent<Character3DModel>(Resources().LoadObject(FollowerResource(followerId)));
    } catch (...) {
        UncountUse(State().FollowerUsing, followerId, added);
        throw;
    }
    if (!model) {
        Engine::Log::Error("InternalResourceManager: \"" + FollowerResource(followerId) +
                           "\" has no hero model");
        UncountUse(State().FollowerUsing, followerId, added);
    }
    return model;
}

// The id is taken by value because it is needed again after the suspension, when the caller's
// string may no longer exist.
Engine::Task<Character3DModel*> InternalResourceManager::LoadFollowerAsync(std::string followerId) {
    Table& table = State().FollowerUsing;
    const bool added = CountUse(table, followerId);
    if (table.Count() > MaxFollowers)
        ClearCachedUnusedFollower();
    Engine::TemplatePtr source;
    try {
        Engine::Task<Engine::TemplatePtr> load = Resources().LoadObjectAsync(FollowerResource(followerId));
        // The use is already counted while this waits, so a sweep started by another load spares
        // the id unless its count has been lowered since.
        source = co_await load;
    } catch (...) {
        UncountUse(State().FollowerUsing, followerId, added);
        throw;
    }
    Character3DModel* model = Engine::TemplateComponent<Character3DModel>(source);
    if (!model)
        UncountUse(State().FollowerUsing, followerId, added);
    co_return model;
}

// Just the number changes; the template stays loaded until a sweep finds the count at 0 or less.
// The count does not stop at 0, so match each successful load with exactly one call.
void InternalResourceManager::UnRefFollower(std::string_view followerId) {
    if (int* count = followerId.empty() ? nullptr : State().FollowerUsing.Find(followerId))
        --*count;
}

Character3DModel* InternalResourceManager::LoadMainCharacterBase() {
    return Engine::TemplateComponent<Character3DModel>(
        Resources().LoadObject(Game::Constant::Global::AssetPath::AssetPathMainCharacterBase));
}

InternalResourceManager::PartLoad InternalResourceManager::CountAndLoadPart(std::string_view path) {
    Table& table = State().MainCharPartUsing;
    PartLoad load;
    // The flag travels back with the template because LoadMainCharResource may still find the
    // wanted component missing and must then undo this same count.
    load.added = CountUse(table, path);
    if (table.Count() > MaxMainCharParts)
        ClearCachedUnusedMainCharPart();
    try {
        load.source = Resources().LoadObject(path);
    } catch (...) {
        UncountPart(path, load.added);
        throw;
    }
    // The use is taken back here for a null template; LoadMainCharResource tests the source before
    // uncounting, so it is not taken back twice.
    if (!load.source) {
        Engine::Log::Error("InternalResourceManager: the bundle of \"" + std::string(path) +
                           "\" holds no such part");
        UncountPart(path, load.added);
    }
    return load;
}

void InternalResourceManager::UncountPart(std::string_view path, bool added) {
    UncountUse(State().MainCharPartUsing, path, added);
}

void InternalResourceManager::UnRefMainCharResource(std::string_view path) {
    if (int* count = path.empty() ? nullptr : State().MainCharPartUsing.Find(path))
        --*count;
}

void InternalResourceManager::ForceStop() {
    // The ids stay so that a later sweep can still find and unload their templates; clearing the
    // tables would lose track of what is loaded.
    InternalResourceState& state = State();
    for (auto& [id, count] : state.FollowerUsing)
        count = 0;
    for (auto& [id, count] : state.MainCharPartUsing)
        count = 0;
}

void InternalResourceManager::ClearCachedUnusedFollower() {
    ReleaseUnused(State().FollowerUsing, &FollowerResource,
                  [](const std::string&, const Engine::TemplatePtr& source) {
                      if (Character3DModel* model = Engine::TemplateComponent<Character3DModel>(source))
                          model->ClearData();
                  });
}

void InternalResourceManager::ClearCachedUnusedMainCharPart() {
    // Part ids are already full resource names, so PartResource hands them on unchanged; it exists
    // to fit the same parameter as FollowerResource.
    ReleaseUnused(
        State().MainCharPartUsing, &PartResource,
        [](const std::string& id, const Engine::TemplatePtr& source) {
            // Just ids with one of these two prefixes have pools emptied; another, such as
            // "PRB_TT5", returns here and is simply unloaded.
            if (!id.starts_with("PRB_F_W") && !id.starts_with("PRB_M_W"))
                return;
            if (Character3DModel* model = Engine::TemplateComponent<Character3DModel>(source)) {
                // An empty optional becomes a null pointer, which ClearData accepts for either
                // configuration.
                Character3DModel::ClearData(
                    model->CurrentSkillViewConfig ? &*model->CurrentSkillViewConfig : nullptr,
                    model->CurrentNormalAttackConfig ? &*model->CurrentNormalAttackConfig : nullptr);
            }
        });
}

// This is the live table, not a copy: later loads, returns and sweeps show through the reference,
// and a sweep can remove entries while a caller walks it.
const Engine::SlotMap<std::string, int>& InternalResourceManager::FollowerUsing() {
    return State().FollowerUsing;
}

const Engine::SlotMap<std::string, int>& InternalResourceManager::MainCharPartUsing() {
    return State().MainCharPartUsing;
}

}  // namespace Brennic::Utils
