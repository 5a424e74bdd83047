/*
 * Changes the look of a character model and prepares the pools for its battle effects. The
 * appearance setters find the material of a worn part and write one shader property; they are for
 * the main character and do nothing but log an error on other models. CachedData walks the skill
 * and normal attack configurations and requests pooled copies of each effect and projectile
 * template, and ClearData walks the same tree to release them. The effect and pool managers are
 * global instances, and either may be absent.
 */
#include "framework/assets/Character3DModel.h"

#include <map>

#include "framework/assets/InternalResourceManager.h"
#include "framework/assets/TattooTexture.h"
#include "framework/effects/EffectManager.h"
#include "framework/effects/EffectObject.h"
#include "framework/pools/PoolManager.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/media/Renderer.h"

namespace Brennic::Game::View {

namespace {

using namespace BattleEffect;

// Requested anew for each place that names a template: duplicates are not filtered, so a template
// used by two hit stages is requested twice with this count.
constexpr int CachedCount = 5;

// A configuration without a template is normal and means that nothing is played, so it is passed
// over silently, as is a missing manager.
void CacheEffect(const ParticlePlayConfig& play) {
    auto* effects = External::Effect::EffectManager::Instance();
    if (play.ParticlePrefab && effects)
        effects->Cached(play.ParticlePrefab, CachedCount);
}

void CacheProjectile(const ProjectileConfig& projectile) {
    auto* pools = External::PoolManager::Instance();
    if (projectile.ProjectilePrefab && pools)
        pools->Cached<Engine::GameObject>(projectile.ProjectilePrefab, CachedCount);
    // Outside the check above on purpose of order: the impact effect has its own template and is
    // cached even when there is no projectile template.
    CacheEffect(projectile.ParticlePlay);
}

void CacheGroups(const std::vector<BeginFxGroup>& begin, const std::vector<HitFxGroup>& hits) {
    for (const BeginFxGroup& group : begin) {
        for (const ParticlePlayConfig& play : group.ParticlePlay)
            CacheEffect(play);
    }
    for (const HitFxGroup& group : hits) {
        CacheEffect(group.ParticlePlay);
        for (const ProjectileConfig& projectile : group.ProjectileConfigs)
            CacheProjectile(projectile);
    }
}

void ClearEffect(const ParticlePlayConfig& play) {
    auto* effects = External::Effect::EffectManager::Instance();
    if (play.ParticlePrefab && effects)
        effects->ClearCache(play.ParticlePrefab);
}

void ClearProjectile(const ProjectileConfig& projectile) {
    auto* pools = External::PoolManager::Instance();
    if (projectile.ProjectilePrefab && pools)
        pools->ClearCache<Engine::GameObject>(projectile.ProjectilePrefab);
    ClearEffect(projectile.ParticlePlay);
}

// Must visit the same places as CacheGroups. A template list added to one and not to the other
// would leave templates cached or clear ones never requested.
void ClearGroups(const std::vector<BeginFxGroup>& begin, const std::vector<HitFxGroup>& hits) {
    for (const BeginFxGroup& group : begin) {
        for (const ParticlePlayConfig& play : group.ParticlePlay)
            ClearEffect(play);
    }
    for (const HitFxGroup& group : hits) {
        ClearEffect(group.ParticlePlay);
        for (const ProjectileConfig& projectile : group.ProjectileConfigs)
            ClearProjectile(projectile);
    }
}

bool MainOnly(const Character3DModel& model) {
    if (model.IsMainChar())
        return true;
    Engine::Log::Error("For Main character only");
    return false;
}

// A missing part, renderer or material is passed over silently, so a model that lacks, say, hair
// can still be coloured.
void SetColor(Engine::GameObject* part, std::string_view property, const Engine::Color& color) {
    if (Engine::MaterialPtr material = Character3DModel::PartMaterial(part))
        material->SetColor(property, color);
}

}  // namespace

// A renderer on the part itself wins over one further down. Returns null for a null part or when
// no renderer is found, so callers must check.
Engine::MaterialPtr Character3DModel::PartMaterial(Engine::GameObject* part) {
    if (!part)
        return nullptr;
    Engine::Renderer* renderer = part->GetComponent<Engine::Renderer>();
    if (!renderer)
        renderer = part->GetComponentInChildren<Engine::Renderer>(true);
    return renderer ? renderer->material() : nullptr;
}

// The face material takes three colours through separate properties: blue for hair, red for eyes,
// green for skin. Hair colour therefore goes to the hair and the face, or the two would no longer
// match. The colour is not stored here, so a part put on later does not get it from this call.
void Character3DModel::ChangeHairColor(const Engine::Color& color) {
    if (!MainOnly(*this))
        return;
    SetColor(currentHair.Get(), PropertyBlue, color);
    SetColor(currentFace.Get(), PropertyBlue, color);
}

void Character3DModel::ChangeEyeColor(const Engine::Color& color) {
    if (MainOnly(*this))
        SetColor(currentFace.Get(), PropertyRed, color);
}

void Character3DModel::ChangeSkinColor(const Engine::Color& color) {
    if (!MainOnly(*this))
        return;
    SetColor(currentBody.Get(), PropertyGreen, color);
    SetColor(currentFace.Get(), PropertyGreen, color);
}

void Character3DModel::ChangeTattooColor(const Engine::Color& color) {
    if (MainOnly(*this))
        SetColor(currentFace.Get(), PropertyTattooColor, color);
}

void Character3DModel::ChangeTattooTexture(const Engine::TexturePtr& texture) {
    if (!MainOnly(*this))
        return;
    // Null is logged but still set below, which replaces the previous tattoo texture instead of
    // leaving it on the face.
    if (!texture)
        Engine::Log::Error("Null texture tattoo");
    if (Engine::MaterialPtr material = PartMaterial(currentFace.Get()))
        material->SetTexture(PropertyTattooData, texture);
}

void Character3DModel::ChangeTattooTexture(const std::string& tattooId) {
    if (!MainOnly(*this))
        return;
    // The reference to the previous tattoo is given back before the new one is loaded. Clearing
    // the name keeps a failed load from leading to a second release of the same resource on the
    // next call.
    Utils::InternalResourceManager::UnRefMainCharResource(tattooResource);
    tattooResource.clear();
    const std::string name = "PRB_TT" + tattooId;
    // Stays null when the load does not get as far as the assignment, which leads to the error
    // branch below. The id "07" loads "PRB_TT07".
    TattooTexture* tattoo = nullptr;
    Engine::Guarded(
        [&] { return "loading the tattoo \"" + name + "\""; },
        [&] { tattoo = Utils::InternalResourceManager::LoadMainCharResource<TattooTexture>(name); });
    if (tattoo)
        tattooResource = name;
    else
        Engine::Log::Error("Character3DModel: no tattoo part \"" + name + "\"");
    // Both outcomes have the type TexturePtr, which selects the texture overload; a failed load
    // thus takes the old tattoo off.
    ChangeTattooTexture(tattoo ? tattoo->Texture : Engine::TexturePtr());
    // Recorded even when the load failed, unlike tattooResource, which names only a part that was
    // loaded and has to be released.
    currentTattooId = tattooId;
}

// Carries the bool, integer and float parameters across Rebind by reading them before and writing
// them back after: an integer at 3 is 3 again. Playback position is not saved.
void Character3DModel::RebindAnimator(Engine::Animator& animator) {
    std::map<int, bool> bools;
    std::map<int, int> integers;
    std::map<int, float> floats;
    for (const Engine::AnimatorControllerParameter& parameter : animator.parameters()) {
        switch (parameter.type) {
            case Engine::AnimatorControllerParameterType::Bool:
                bools[parameter.nameHash] = animator.GetBool(parameter.nameHash);
                break;
            case Engine::AnimatorControllerParameterType::Int:
                integers[parameter.nameHash] = animator.GetInteger(parameter.nameHash);
                break;
            case Engine::AnimatorControllerParameterType::Float:
                floats[parameter.nameHash] = animator.GetFloat(parameter.nameHash);
                break;
            // Other kinds, such as triggers, are not carried over.
            default:
                break;
        }
    }
    animator.Rebind();
    for (const auto& [id, value] : bools)
        animator.SetBool(id, value);
    for (const auto& [id, value] : integers)
        animator.SetInteger(id, value);
    for (const auto& [id, value] : floats)
        animator.SetFloat(id, value);
}

// Either configuration may be absent. Only the skill has a bounce projectile, which lies outside
// the groups and needs its own call.
void Character3DModel::CachedData() {
    if (CurrentSkillViewConfig) {
        CacheGroups(CurrentSkillViewConfig->BeginFxGroups, CurrentSkillViewConfig->HitFxGroups);
        CacheProjectile(CurrentSkillViewConfig->BounceConfig);
    }
    if (CurrentNormalAttackConfig)
        CacheGroups(CurrentNormalAttackConfig->BeginFxGroups, CurrentNormalAttackConfig->HitFxGroups);
}

void Character3DModel::ClearData() {
    ClearData(CurrentSkillViewConfig ? &*CurrentSkillViewConfig : nullptr,
              CurrentNormalAttackConfig ? &*CurrentNormalAttackConfig : nullptr);
}

// Works on the configurations passed in and not on the model's current ones; null skips that half.
// Requests name only the template, not the model that asked for it.
void Character3DModel::ClearData(const SkillViewConfig* skillViewConfig,
                                 const NormalAttackConfig* normalAttackConfig) {
    if (skillViewConfig) {
        ClearGroups(skillViewConfig->BeginFxGroups, skillViewConfig->HitFxGroups);
        ClearProjectile(skillViewConfig->BounceConfig);
    }
    if (normalAttackConfig)
        ClearGroups(normalAttackConfig->BeginFxGroups, normalAttackConfig->HitFxGroups);
}

}  // namespace Brennic::Game::View
