"""Builders for the objects of the skill document.

Each builder returns a dict in the document's form: "$type" first where the class must be named
(conditions, instances, triggers, statuses, components), the fields under their own names, and
enumerations as their numbers. Fields left at their class's default are left out, so the
document shows only what a skill sets.
"""

PREFIX = "Brennic.Game.Model."
ASSEMBLY = ", GameAssembly"


def tag(cls):
    return PREFIX + cls + ASSEMBLY


class Enum:
    """Enumeration members as numbers, written by name in the designs."""

    def __init__(self, *names):
        for number, name in enumerate(names):
            setattr(self, name, number)


TargetType = Enum("Enemies", "Self", "Alliance", "SameTarget", "Attacker")
StatType = Enum("Attack", "Defence", "Critical", "CriticalDamage", "DelayAttack", "HpPercent", "Cooldown",
                "MaxHp", "CurrentHp")
SourceStat = Enum("Self", "Target")
AOEType = Enum("Circle", "Square", "Cone")
IdTeam = Enum("Player", "Enemy")
Race = Enum("Human", "Beast", "Machine", "Immortal", "Transcended")
Behavior = Enum("Positive", "Negative")
BehaviorSkill = Enum("SingleTarget", "DoT")

# Status classes and their kinds (SkillStatusType), in the kinds' order.
STATUS_KINDS = [
    "HpRecoveryStatus", "InvincibleStatus", "DpsStatus", "ImmuneCcStatus", "HpDrainStatus",
    "NonTargetableStatus", "TranformStatus", "BuffAtkBaseHPStatus", "MarkStatus", "ReflectDamageStatus",
    "ShieldStatus", "StunStatus", "SilencedStatus", "ImmobileStatus", "DisarmStatus", "DisableStatus",
    "CharmedStatus", "BuffDefenceStatus", "BuffAttackStatus", "BuffSpeedAtkStatus", "BuffMaxHpStatus",
    "BuffCriticalStatus", "BuffCriticalDamageStatus", "DebuffDefenceStatus", "DebuffAttackStatus",
    "DebuffSpeedAtkStatus", "DebuffMaxHpStatus", "DebuffCriticalStatus", "DebuffCriticalDamageStatus",
    "BuffDpsAoeStatus", "SpellLifeStealStatus", "TauntStatus", "LinkShareDamageStatus", "ProtectionStatus",
    "UnDeadStatus", "ReceiveDamageByRaceStatus", "PROCChangeStatus", "NullifyHealStatus",
    "ReceiveDamageBySkillType",
]

CONDITIONS = [
    "LowestStatCondition", "HighestStatCondition", "LowestCooldownCondition", "RandomTargetCondition",
    "ConditionTotalMemberLive", "DeadMemberCondition", "AmountStatCondition", "BeAttackedCondition",
    "OnHitCondition", "HaveStatusCondition", "DontHaveStatusCondition", "ActiveSkillCondition",
    "InitiativeCondition", "OnKillBySelfCondition", "CountMarkCondition", "OnKillByTeamCondition",
    "KillBySkillCondition",
]
INSTANCES = [
    "AddStatusInstance", "DealDamageInstance", "HealInstance", "ForceMoveInstance", "RemoveStatusInstance",
    "ResetCooldownInstance", "LifeStealInstance", "BounceInstance", "PowerUpInstance",
    "SacrificeMaxHpInstance", "SelfDestructInstance", "ModifyStatInstance", "ReduceCooldownInstance",
    "DealTrueDamageInstance", "ForceDeadInstance",
]
TRIGGERS = [
    "TriggerStartBattle", "TriggerActiveSkill", "TriggerKillEnemy", "TriggerBeCc", "TriggerBellowHp",
    "TriggerAttack", "TriggerBeHit", "TriggerCharacterDie", "TriggerReceiveBuff", "TriggerReceiveDamage",
    "TriggerUnderNegativeStatus", "TriggerActiveSkillWithoutKill", "TriggerAttackCritical",
    "TriggerFirstDeath", "TriggerCombatTime", "TriggerAttackEnemyBelowHp", "TriggerLostHp",
    "TriggerAttackEnemyNegativeStatus", "TriggerCompareTotalMember", "TriggerTotalEnemyRemain",
]
COMPONENTS = [
    "NoTakeDamageComponent", "CantMoveComponent", "CantAttackComponent", "CantPlaySkillComponent",
    "CantBeTargetComponent", "NoTakeNegativeStatusComponent", "RemoveAllNegativeStatusComponent",
]


def r(x):
    """A number as the document shows it: at most three decimals, whole numbers without a point."""
    x = round(float(x), 3)
    return int(x) if x == int(x) else x


def obj(cls, **fields):
    """A definition object naming its class, with the given fields (None leaves a field out)."""
    out = {"$type": tag(cls)}
    for name, value in fields.items():
        if value is None:
            continue
        out[name] = r(value) if isinstance(value, float) else value
    return out


def plain(**fields):
    """An object of a declared, concrete class: no tag needed."""
    return {k: (r(v) if isinstance(v, float) else v) for k, v in fields.items() if v is not None}


# ---- skills, groups, targets, areas ----

def active(cooldown, *groups):
    return {"Cooldown": r(cooldown), "ListGroupInstance": number_groups(groups)}


def passive(trigger, *groups):
    return {"BaseTriggerSkill": trigger, "ListGroupInstance": number_groups(groups)}


def number_groups(groups):
    out = []
    for index, g in enumerate(groups):
        g = dict(g)
        g.setdefault("GroupIndex", index)
        out.append({"GroupIndex": g.pop("GroupIndex"), **g})
    return out


def group(target, *instances, delay=None, projectile=None, index=None):
    return plain(GroupIndex=index, DelayActive=delay, Projectile=projectile, Target=target,
                 ListInstanceSkill=list(instances))


def target(side, count=1, condition=None):
    return plain(MultiTarget=count, TargetType=side, ConditionTarget=condition)


def aoe(radius, side=TargetType.Enemies, shape=AOEType.Circle):
    return plain(AffectTo=side, TypeAoe=shape, Radius=float(radius))


def bonus_rows(*pairs):
    return [plain(PercentCurrentHp=float(hp), PercentBonusDamage=float(bonus)) for hp, bonus in pairs]


def bonus_stat(stat, value):
    return plain(Type=stat, Value=float(value))


# ---- conditions ----

def lowest(stat):
    return obj("LowestStatCondition", StatType=stat)


def highest(stat):
    return obj("HighestStatCondition", StatType=stat)


def condition(cls, **fields):
    return obj(cls, **fields)


# ---- components ----

def components(*names):
    return [obj(n + "Component") for n in names]


# ---- statuses ----

def status(cls, status_id, duration, behavior=Behavior.Positive, comps=(), conditions=(), **fields):
    """A status put on a fighter. `status_id` is also its key in the status table."""
    out = obj(cls, IdStatus=status_id, Duration=float(duration),
              StatusBehavior=behavior if behavior != Behavior.Positive else None)
    if comps:
        out["ListComponentStatus"] = components(*comps)
    if conditions:
        out["ListConditionSkills"] = list(conditions)
    for name, value in fields.items():
        if value is not None:
            out[name] = r(value) if isinstance(value, float) else value
    return out


def negative(cls, status_id, duration, comps=(), **fields):
    return status(cls, status_id, duration, Behavior.Negative, comps, **fields)


# ---- triggers ----

def trigger(cls, max_stack=None, **fields):
    return obj(cls, MaxStack=max_stack, **fields)
