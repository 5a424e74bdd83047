/*
 * Gives the skill model its enumerations, each followed by a BOOST_DESCRIBE_ENUM line that repeats
 * the enumerators so that code can map names to numbers through Boost.Describe. The values are
 * written out because they are the numbers stored in documents: renumbering one changes what
 * existing documents mean. A new enumerator goes into both places, since one left out of the macro
 * still compiles but stays unknown to reflection. Each macro stands in its enum's own namespace,
 * where Boost finds the description by argument-dependent lookup.
 */
#pragma once

#include <boost/describe/enum.hpp>

// Enumerations of the skill document. The document writes them as numbers; the names are the
// game's own and are what the type tags and texts refer to.
namespace Brennic::Game::Define {

// A number outside the list still fits the type: static_cast<IdTeam>(2) is valid C++ and equals
// neither enumerator, so code that switches over such an enum has to allow for it.
enum class IdTeam { Player = 0, Enemy = 1 };
BOOST_DESCRIBE_ENUM(IdTeam, Player, Enemy)

enum class TargetType { Enemies = 0, Self = 1, Alliance = 2, SameTarget = 3, Attacker = 4 };
BOOST_DESCRIBE_ENUM(TargetType, Enemies, Self, Alliance, SameTarget, Attacker)

// The battle's stat list; the configuration's stat list stops at Cooldown.
enum class StatType {
    Attack = 0,
    Defence = 1,
    Critical = 2,
    CriticalDamage = 3,
    DelayAttack = 4,
    HpPercent = 5,
    Cooldown = 6,
    MaxHp = 7,
    CurrentHp = 8,
};
BOOST_DESCRIBE_ENUM(StatType, Attack, Defence, Critical, CriticalDamage, DelayAttack, HpPercent, Cooldown,
                    MaxHp, CurrentHp)

// Whose stat a value is taken from: the caster's or the target's.
enum class SourceStatType { Self = 0, Target = 1 };
// Self is 0 here but 1 in TargetType, so a raw number cannot be carried from one enum to the
// other.
BOOST_DESCRIBE_ENUM(SourceStatType, Self, Target)

enum class AOEType { Circle = 0, Square = 1, Cone = 2 };
BOOST_DESCRIBE_ENUM(AOEType, Circle, Square, Cone)

// Which kind of skill a group is fired for; known only at run time.
enum class AbilityType { Active = 0, Passive = 1 };
// Zero is Active, so a value-initialized AbilityType cannot be told from one that was set to
// Active on purpose.
BOOST_DESCRIBE_ENUM(AbilityType, Active, Passive)

enum class ConditionSkillType {
    TotalMemberLive = 0,
    LowestStat = 1,
    DeadMember = 2,
    HighestStat = 3,
    AmountStat = 4,
    BeAttacked = 5,
    OnHit = 6,
    HaveStatus = 7,
    DontHaveStatus = 8,
    ActiveSkill = 9,
    Initiative = 10,
    OnKillBySelf = 11,
    CountMark = 12,
    OnKillByTeam = 13,
    KillBySkill = 14,
    RandomTarget = 15,
    LowestCooldown = 16,
    // The same name is 8 in InstanceSkillType. Scoped enums keep the two apart, and a number means
    // something only together with its enum.
    LifeSteal = 17,
};
BOOST_DESCRIBE_ENUM(ConditionSkillType, TotalMemberLive, LowestStat, DeadMember, HighestStat, AmountStat,
                    BeAttacked, OnHit, HaveStatus, DontHaveStatus, ActiveSkill, Initiative, OnKillBySelf,
                    CountMark, OnKillByTeam, KillBySkill, RandomTarget, LowestCooldown, LifeSteal)

enum class InstanceSkillType {
    AddStatus = 0,
    DealDamage = 1,
    HealHp = 2,
    BuildUp = 3,
    ForceMove = 4,
    HealPot = 5,
    RemoveStatus = 6,
    ResetCooldown = 7,
    LifeSteal = 8,
    Bounce = 9,
    PowerUp = 10,
    SacrificeMaxHp = 11,
    SelfDestruct = 12,
    ModifyStat = 13,
    ReduceCooldown = 14,
    TrueDamage = 15,
    ForceDead = 16,
};
// An entry here does not make an effect readable by itself: this enum has 17 numbers, while the
// registry of BaseInstanceAction in SkillJson.h has 15 classes.
BOOST_DESCRIBE_ENUM(InstanceSkillType, AddStatus, DealDamage, HealHp, BuildUp, ForceMove, HealPot,
                    RemoveStatus, ResetCooldown, LifeSteal, Bounce, PowerUp, SacrificeMaxHp, SelfDestruct,
                    ModifyStat, ReduceCooldown, TrueDamage, ForceDead)

enum class PassiveSkillType {
    StartBattle = 0,
    ActiveSkill = 1,
    KillEnemy = 2,
    BeCc = 3,
    BelowHp = 4,
    Attack = 5,
    BeHit = 6,
    CharacterDie = 7,
    ReceiveBuff = 8,
    ReceiveDamage = 9,
    UnderNegativeStatus = 10,
    ActiveSkillWithoutKill = 11,
    AttackCritical = 12,
    FirstDeath = 13,
    CombatTime = 14,
    AttackEnemyBelowHp = 15,
    LostHp = 16,
    AttackEnemyNegativeStatus = 17,
    CompareTotalMember = 18,
    TotalEnemyRemain = 19,
};
// Numbers 0 to 19 run in the same order as the 20 classes in the registry of
// BaseTriggerPassiveSkill. The spellings can differ, as with BelowHp and TriggerBellowHp, so a
// class name cannot be built from the enumerator's name.
BOOST_DESCRIBE_ENUM(PassiveSkillType, StartBattle, ActiveSkill, KillEnemy, BeCc, BelowHp, Attack, BeHit,
                    CharacterDie, ReceiveBuff, ReceiveDamage, UnderNegativeStatus, ActiveSkillWithoutKill,
                    AttackCritical, FirstDeath, CombatTime, AttackEnemyBelowHp, LostHp,
                    AttackEnemyNegativeStatus, CompareTotalMember, TotalEnemyRemain)

enum class SkillStatusType {
    HpRecovery = 0,
    Invincible = 1,
    Dps = 2,
    ImmuneCc = 3,
    HpDrain = 4,
    NonTargetable = 5,
    Transform = 6,
    BuffAtkBasedHp = 7,
    Mark = 8,
    ReflectDamage = 9,
    Shield = 10,
    Stun = 11,
    Silenced = 12,
    Immobile = 13,
    Disarm = 14,
    Disabled = 15,
    Charmed = 16,
    BuffDefence = 17,
    BuffAttack = 18,
    BuffSpeedAtk = 19,
    BuffMaxHp = 20,
    BuffCritical = 21,
    BuffCriticalDamage = 22,
    // The six debuffs from here repeat the order of the six buffs from BuffDefence, each 6 higher:
    // BuffDefence is 17 and DebuffDefence 23, BuffCriticalDamage is 22 and DebuffCriticalDamage
    // 28. A status inserted between them would break both this offset and the stored numbers, so
    // new ones go at the end.
    DebuffDefence = 23,
    DebuffAttack = 24,
    DebuffSpeedAttack = 25,
    DebuffMaxHp = 26,
    DebuffCritical = 27,
    DebuffCriticalDamage = 28,
    BuffDpsAoe = 29,
    SpellLifeSteal = 30,
    Taunt = 31,
    LinkShareDamage = 32,
    Protection = 33,
    UnDead = 34,
    ReceiveDamageByRace = 35,
    PROCChange = 36,
    NullifyHeal = 37,
    ReceiveDamageBySkillType = 38,
};
BOOST_DESCRIBE_ENUM(SkillStatusType, HpRecovery, Invincible, Dps, ImmuneCc, HpDrain, NonTargetable, Transform,
                    BuffAtkBasedHp, Mark, ReflectDamage, Shield, Stun, Silenced, Immobile, Disarm, Disabled,
                    Charmed, BuffDefence, BuffAttack, BuffSpeedAtk, BuffMaxHp, BuffCritical,
                    BuffCriticalDamage, DebuffDefence, DebuffAttack, DebuffSpeedAttack, DebuffMaxHp,
                    DebuffCritical, DebuffCriticalDamage, BuffDpsAoe, SpellLifeSteal, Taunt, LinkShareDamage,
                    Protection, UnDead, ReceiveDamageByRace, PROCChange, NullifyHeal,
                    ReceiveDamageBySkillType)

enum class StatusBehaviorType { Positive = 0, Negative = 1 };
BOOST_DESCRIBE_ENUM(StatusBehaviorType, Positive, Negative)

enum class BehaviorSkillType { SingleTarget = 0, DoT = 1 };
BOOST_DESCRIBE_ENUM(BehaviorSkillType, SingleTarget, DoT)

enum class ComponentStatusType {
    NoTakeDamage = 0,
    CantMove = 1,
    CantAttack = 2,
    CantPlaySkill = 3,
    CantBeTarget = 4,
    NoTakeNegativeStatus = 5,
    RemoveAllNegativeStatus = 6,
};
BOOST_DESCRIBE_ENUM(ComponentStatusType, NoTakeDamage, CantMove, CantAttack, CantPlaySkill, CantBeTarget,
                    NoTakeNegativeStatus, RemoveAllNegativeStatus)

}  // namespace Brennic::Game::Define
