#include "framework/assets/Character3DModel.h"

#include "framework/effects/EffectManager.h"
#include "framework/effects/EffectObject.h"
#include "framework/pools/PoolManager.h"

namespace Brennic::Game::View {

namespace {

using namespace BattleEffect;

constexpr int CachedCount = 5;

void CacheEffect(const ParticlePlayConfig& play) {
    auto* effects = External::Effect::EffectManager::Instance();
    if (play.ParticlePrefab && effects)
        effects->Cached(play.ParticlePrefab, CachedCount);
}

void CacheProjectile(const ProjectileConfig& projectile) {
    auto* pools = External::PoolManager::Instance();
    if (projectile.ProjectilePrefab && pools)
        pools->Cached<Engine::GameObject>(projectile.ProjectilePrefab, CachedCount);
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

}  // namespace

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
