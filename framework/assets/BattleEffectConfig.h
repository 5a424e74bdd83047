#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/assets/BundleReferences.h"
#include "platform/core/Template.h"

// What a fighter's normal attack and active skill show: for the start of the attack or skill,
// groups of effects with a delay, and for each hit stage (the logic's active index) its hit effect
// and projectiles, with where on which fighter each plays. The pools of effects and projectiles walk
// the templates; the fighter view reads the rest. Authored in the templates (bundle fields name the
// templates of the same bundle); nothing writes them after they are built.
namespace Brennic::Game::View::BattleEffect {

// An attachment point of a fighter: the model's locators (0 to 6), the fighter view's own node, the
// camera's target point, and the weapon points 2 to 10, which resolve to no point (effects placed
// there play at the base).
enum class LocatorType {
    TopPoint = 0,
    HitPoint = 1,
    LeftHand = 2,
    RightHand = 3,
    WeaponLeft = 4,
    WeaponRight = 5,
    ExtraPoint = 6,
    Base = 7,
    TextLocator = 8,
    Weapon2 = 9,
    Weapon3 = 10,
    Weapon4 = 11,
    Weapon5 = 12,
    Weapon6 = 13,
    Weapon7 = 14,
    Weapon8 = 15,
    Weapon9 = 16,
    Weapon10 = 17,
};
BOOST_DESCRIBE_ENUM(LocatorType, TopPoint, HitPoint, LeftHand, RightHand, WeaponLeft, WeaponRight, ExtraPoint,
                    Base, TextLocator, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6, Weapon7, Weapon8, Weapon9,
                    Weapon10)

// Whether a played effect stays where it started, follows its locator, or follows and turns with it.
enum class FollowType { None = 0, Follow = 1, FollowAndRotate = 2 };
BOOST_DESCRIBE_ENUM(FollowType, None, Follow, FollowAndRotate)

// A projectile's flight: straight, or along an arc.
enum class MoveType { Direct = 0, Arrow = 1 };
BOOST_DESCRIBE_ENUM(MoveType, Direct, Arrow)

// Authored on hit stages; nothing reads it.
enum class SkillTargetType { Single = 0, Multi = 1 };
BOOST_DESCRIBE_ENUM(SkillTargetType, Single, Multi)

// Whose view an effect group plays on.
enum class FxAffectTo { Caster = 0, Target = 1 };
BOOST_DESCRIBE_ENUM(FxAffectTo, Caster, Target)

// One effect to play; none means nothing is played.
struct ParticlePlayConfig {
    LocatorType TypeLocator = LocatorType::TopPoint;
    FollowType TypeFollow = FollowType::None;
    Engine::TemplatePtr ParticlePrefab;
};
BOOST_DESCRIBE_STRUCT(ParticlePlayConfig, (), (TypeLocator, TypeFollow, ParticlePrefab))

// Effects at the start of an attack or skill, played after `TimeDelay` seconds (at once for 0 or
// less) on the caster or on the target.
struct BeginFxGroup {
    float TimeDelay = 0;
    FxAffectTo AffectTo = FxAffectTo::Caster;
    std::vector<ParticlePlayConfig> ParticlePlay;
};
BOOST_DESCRIBE_STRUCT(BeginFxGroup, (), (TimeDelay, AffectTo, ParticlePlay))

// One projectile and its impact effect: it starts at the shooter's `StartPoint` (the shooter's own
// node when that resolves to none) and flies straight or along an arc `Param1` high.
struct ProjectileConfig {
    LocatorType StartPoint = LocatorType::TopPoint;
    Engine::TemplatePtr ProjectilePrefab;
    ParticlePlayConfig ParticlePlay;
    MoveType TypeMove = MoveType::Direct;
    float Param1 = 0;
};
BOOST_DESCRIBE_STRUCT(ProjectileConfig, (), (StartPoint, ProjectilePrefab, ParticlePlay, TypeMove, Param1))

// One hit stage: its own hit effect and the projectiles launched together.
struct HitFxGroup {
    SkillTargetType TypeSkillTarget = SkillTargetType::Single;
    bool IsSpawnProjectile = false;
    std::vector<ProjectileConfig> ProjectileConfigs;
    ParticlePlayConfig ParticlePlay;
};
BOOST_DESCRIBE_STRUCT(HitFxGroup, (), (TypeSkillTarget, IsSpawnProjectile, ProjectileConfigs, ParticlePlay))

// `HitAffectTo` Target: a stage's projectiles (when it has a flight time) or its hit effect go to
// every target; Caster: the stage's hit effect plays on the attacker.
struct NormalAttackConfig {
    std::vector<BeginFxGroup> BeginFxGroups;
    FxAffectTo HitAffectTo = FxAffectTo::Caster;
    std::vector<HitFxGroup> HitFxGroups;
};
BOOST_DESCRIBE_STRUCT(NormalAttackConfig, (), (BeginFxGroups, HitAffectTo, HitFxGroups))

// The active skill's configuration (a stage with a flight time launches its projectiles whatever
// `HitAffectTo` says), with the projectile of one hop of a bouncing skill.
struct SkillViewConfig {
    std::vector<BeginFxGroup> BeginFxGroups;
    FxAffectTo HitAffectTo = FxAffectTo::Caster;
    std::vector<HitFxGroup> HitFxGroups;
    ProjectileConfig BounceConfig;
};
BOOST_DESCRIBE_STRUCT(SkillViewConfig, (), (BeginFxGroups, HitAffectTo, HitFxGroups, BounceConfig))

// Effects attached to a model by name and locator, and a bounce hop's effect: authored with some
// templates; nothing reads them.
struct AttachedModelFXConfig {
    std::string fxObjectName;
    LocatorType locator = LocatorType::TopPoint;
    Engine::TemplatePtr fxObject;
};
BOOST_DESCRIBE_STRUCT(AttachedModelFXConfig, (), (fxObjectName, locator, fxObject))

struct AttachedModelFXSaveConfig {
    std::vector<AttachedModelFXConfig> EffectList;
};
BOOST_DESCRIBE_STRUCT(AttachedModelFXSaveConfig, (), (EffectList))

struct BounceViewConfig {
    Engine::TemplatePtr ParticlePrefab;
};
BOOST_DESCRIBE_STRUCT(BounceViewConfig, (), (ParticlePrefab))

}  // namespace Brennic::Game::View::BattleEffect
