/*
 * Looks up how statuses and actions appear and runs their effects on fighters. Waking copies the
 * template's lists into two maps, which the icon, flag and effect calls then query. Running loops
 * are kept in cachedEffectObjects under a key of fighter id and status id, which lets AddStatus
 * refuse a second copy and RemoveStatus find the one to stop. The effects themselves come from
 * EffectManager, and calls that start or pre-load them do nothing while it has no instance.
 */
#include "battle/view/StatusManager.h"

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/CharacterView.h"
#include "framework/effects/EffectManager.h"
#include "framework/effects/EffectObject.h"
#include "framework/effects/EffectSetting.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brennic::Game::View::StatusEffect {

namespace {

using External::Effect::EffectManager;
using External::Effect::EffectObject;
using External::Effect::EffectSetting;

constexpr int LoopCached = 5;
constexpr int ActionCached = 10;

// Returns a reference, so the fallback for a view without a model has to be a static string rather
// than a temporary.
const std::string& FighterId(const CharacterView& view) {
    static const std::string none;
    return view.CharacterModel() ? view.CharacterModel()->IdInGame : none;
}

// The locator's transform on the fighter, or its base when the locator resolves to nothing.
Engine::Transform& Place(CharacterView& view, BattleEffect::LocatorType locator) {
    Engine::Transform* place = view.GetLocatorTransform(locator);
    return place ? *place : view.transform();
}

}  // namespace

void StatusManager::OnSingletonAwake() {
    dictStatus.clear();
    dictActions.clear();
    cachedEffectObjects.Clear();
    // Two entries with one id are a fault of the template: the first stays, the second is logged.
    for (const StatusEffectData& entry : CurrentStatus) {
        // emplace leaves an existing entry untouched and reports false, which is how a repeated id
        // is detected.
        if (!dictStatus.emplace(entry.Id, entry).second)
            Engine::Log::Error("StatusManager: a second entry for the status \"" + entry.Id +
                               "\" is ignored");
    }
    for (const ActionEffectData& entry : CurrentActions) {
        if (!dictActions.emplace(entry.Id, entry).second)
            Engine::Log::Error("StatusManager: a second entry for the action " +
                               std::to_string(static_cast<int>(entry.Id)) + " is ignored");
    }
}

void StatusManager::CachedData() {
    // Goes through the template's lists, not the lookups, and skips entries without a prefab.
    EffectManager* effects = EffectManager::Instance();
    if (!effects)
        return;
    for (const StatusEffectData& entry : CurrentStatus) {
        if (entry.LoopPrefab)
            effects->Cached(entry.LoopPrefab, LoopCached);
    }
    for (const ActionEffectData& entry : CurrentActions) {
        if (entry.ActionPrefab)
            effects->Cached(entry.ActionPrefab, ActionCached);
    }
}

const StatusEffectData* StatusManager::FindStatus(std::string_view statusId) const {
    // The map's std::less<> comparator allows the search by string_view without building a string.
    // The returned pointer refers into the map and is valid until the next OnSingletonAwake clears
    // it.
    auto it = dictStatus.find(statusId);
    return it == dictStatus.end() ? nullptr : &it->second;
}

Engine::SpritePtr StatusManager::GetStatusIcon(std::string_view statusId) const {
    const StatusEffectData* entry = FindStatus(statusId);
    // An unknown status and a status without an icon both give null, so callers cannot tell them
    // apart.
    return entry ? entry->IconData : nullptr;
}

bool StatusManager::IsStatusShowName(std::string_view statusId) const {
    const StatusEffectData* entry = FindStatus(statusId);
    return entry && entry->ShowText;
}

bool StatusManager::IsNegativeStatus(std::string_view statusId) const {
    const StatusEffectData* entry = FindStatus(statusId);
    return entry && entry->IsNegative;
}

void StatusManager::PlayActionEffect(Define::ActionCharacter id, CharacterView& characterView) {
    auto it = dictActions.find(id);
    EffectManager* effects = EffectManager::Instance();
    if (it == dictActions.end() || !it->second.ActionPrefab || !effects)
        return;
    Engine::Transform& place = Place(characterView, it->second.ActionPrefabLocator);
    // No handle is kept: a one-shot effect is not entered in cachedEffectObjects, so
    // RemoveAllStatus does not touch it.
    effects->PlayAndStop(it->second.ActionPrefab, EffectSetting(place.position(), &place));
}

void StatusManager::AddStatus(const std::string& statusId, CharacterView& characterView) {
    const StatusEffectData* entry = FindStatus(statusId);
    EffectManager* effects = EffectManager::Instance();
    if (!entry || !entry->LoopPrefab || !effects)
        return;
    const std::string key = GeneralHandleStatusId(characterView, statusId);
    // Only an entry whose effect object still exists blocks a new start. If the object has been
    // destroyed, the entry is stale and is replaced below.
    if (const Running* running = cachedEffectObjects.Find(key); running && running->effect)
        return;
    Engine::Transform& place = Place(characterView, entry->LoopPrefabLocator);
    EffectObject* effect =
        effects->PlayWithHandle(entry->LoopPrefab, EffectSetting(place.position(), &place));
    // Nothing is recorded when no effect could be started, so a later AddStatus for the same
    // status tries again.
    if (!effect)
        return;
    effect->transform().localScale = characterView.transform().localScale;
    // The fighter's id is stored beside the effect so that the per-fighter calls can match it
    // without taking the key apart.
    cachedEffectObjects.Set(key, Running{FighterId(characterView), Engine::Ref<EffectObject>(effect)});
}

void StatusManager::RemoveStatus(const std::string& statusId, CharacterView& characterView) {
    const StatusEffectData* entry = FindStatus(statusId);
    // AddStatus never starts a loop for such a status, so there is no entry to look for.
    if (!entry || !entry->LoopPrefab)
        return;
    const std::string key = GeneralHandleStatusId(characterView, statusId);
    Running* running = cachedEffectObjects.Find(key);
    if (!running)
        return;
    // The effect object may already be gone; the entry is removed in either case, which lets the
    // status be started again.
    if (EffectObject* effect = running->effect.Get())
        effect->OffAnim();
    cachedEffectObjects.Remove(key);
}

void StatusManager::RemoveAllStatus(CharacterView& characterView) {
    const std::string& fighter = FighterId(characterView);
    // The keys are collected first because removing entries while walking the container would
    // disturb the iteration.
    std::vector<std::string> keys;
    for (const auto& [key, running] : cachedEffectObjects) {
        // Compares the stored id, not the start of the key: "h1-2-burn" begins with "h1-" although
        // it can belong to the fighter "h1-2".
        if (running.fighterId == fighter)
            keys.push_back(key);
    }
    for (const std::string& key : keys) {
        if (EffectObject* effect = cachedEffectObjects.At(key).effect.Get())
            effect->OffAnim();
        cachedEffectObjects.Remove(key);
    }
}

std::vector<Engine::GameObject*> StatusManager::GetEffectObjectList(
    const CharacterView& characterView) const {
    const std::string& fighter = FighterId(characterView);
    std::vector<Engine::GameObject*> objects;
    for (const auto& [key, running] : cachedEffectObjects) {
        if (running.fighterId != fighter)
            continue;
        // Entries whose effect object has been destroyed are left out, so the result holds no null
        // pointers.
        if (EffectObject* effect = running.effect.Get())
            objects.push_back(&effect->gameObject());
    }
    return objects;
}

std::string StatusManager::GeneralHandleStatusId(const CharacterView& characterView,
                                                 std::string_view statusId) {
    // Fighter "h1" with status "burn" gives "h1-burn". AddStatus and RemoveStatus both build their
    // key here, so the format must stay the same for both.
    return FighterId(characterView) + "-" + std::string(statusId);
}

void StatusManager::RegisterKinds(Engine::World& world) {
    world.Get<Engine::BundleComponentTypes>().Register<StatusManager>("StatusManager");
}

}  // namespace Brennic::Game::View::StatusEffect
