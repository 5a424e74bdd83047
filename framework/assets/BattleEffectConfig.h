#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "platform/assets/BundleReferences.h"
#include "platform/core/Template.h"

// What a fighter's normal attack and active skill show, as far as the pools of effects and
// projectiles need it: the templates each configuration plays. The battle presentation adds the
// placement and timing fields of these records. Authored in the templates (bundle fields name the
// templates of the same bundle); nothing writes them after they are built.
namespace Brennic::Game::View::BattleEffect {

// One effect to play; none means nothing is played.
struct ParticlePlayConfig {
    Engine::TemplatePtr ParticlePrefab;
};
BOOST_DESCRIBE_STRUCT(ParticlePlayConfig, (), (ParticlePrefab))

// Effects at the start of an attack or skill.
struct BeginFxGroup {
    std::vector<ParticlePlayConfig> ParticlePlay;
};
BOOST_DESCRIBE_STRUCT(BeginFxGroup, (), (ParticlePlay))

// One projectile and its impact effect.
struct ProjectileConfig {
    Engine::TemplatePtr ProjectilePrefab;
    ParticlePlayConfig ParticlePlay;
};
BOOST_DESCRIBE_STRUCT(ProjectileConfig, (), (ProjectilePrefab, ParticlePlay))

// One hit stage: its own hit effect and the projectiles launched together.
struct HitFxGroup {
    std::vector<ProjectileConfig> ProjectileConfigs;
    ParticlePlayConfig ParticlePlay;
};
BOOST_DESCRIBE_STRUCT(HitFxGroup, (), (ProjectileConfigs, ParticlePlay))

struct NormalAttackConfig {
    std::vector<BeginFxGroup> BeginFxGroups;
    std::vector<HitFxGroup> HitFxGroups;
};
BOOST_DESCRIBE_STRUCT(NormalAttackConfig, (), (BeginFxGroups, HitFxGroups))

// The active skill's configuration, with the projectile of one hop of a bouncing skill.
struct SkillViewConfig {
    std::vector<BeginFxGroup> BeginFxGroups;
    std::vector<HitFxGroup> HitFxGroups;
    ProjectileConfig BounceConfig;
};
BOOST_DESCRIBE_STRUCT(SkillViewConfig, (), (BeginFxGroups, HitFxGroups, BounceConfig))

}  // namespace Brennic::Game::View::BattleEffect
