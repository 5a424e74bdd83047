"""The skill designs of the sample skill document.

An active design is a function of the skill level (1, 2, 3, ...) returning a skill; a passive
design likewise. Numbers grow with the level. Status ids name the effect ("Sunder", "Stun"); one
id always means the same status class, behaviour and components, since the status table
describes each id once.
"""

from model import (AOEType, Behavior, BehaviorSkill, IdTeam, Race, SourceStat, StatType, TargetType,
                   active, aoe, bonus_rows, bonus_stat, condition, group, highest, lowest, negative, obj,
                   passive, plain, status, target, trigger)

S = StatType
T = TargetType


def lv(level, base, step):
    return base + step * (level - 1)


def add(*statuses, area=None):
    return obj("AddStatusInstance", ListBaseStatus=list(statuses), HaveAoe=True if area else None, Aoe=area)


def damage(percent, stat=S.Attack, source=SourceStat.Self, area=None, **more):
    return obj("DealDamageInstance", PercentDamage=float(percent), SourceStat=source, TypeStat=stat,
               HaveAoe=True if area else None, Aoe=area, **more)


def me():
    return target(T.Self, 1)


# ---- statuses shared by several designs ----

def stun(level):
    return negative("StunStatus", "Stun", lv(level, 1.5, 0.5), comps=("CantMove", "CantAttack", "CantPlaySkill"))


def shield(level, duration=6):
    return status("ShieldStatus", "Shield", duration, PercentAttack=lv(level, 0.2, 0.05),
                  SourceStat=SourceStat.Self, TypeStat=S.Defence,
                  conditions=[condition("InitiativeCondition")])


def immune(level):
    return status("ImmuneCcStatus", "Unshakable", lv(level, 3, 1),
                  comps=("NoTakeNegativeStatus", "RemoveAllNegativeStatus"))


# ---- active designs ----

def cleave(level):
    """A wide swing at the weakest enemy that sunders armour around it."""
    return active(lv(level, 8, -0.5),
                  group(target(T.Enemies, 1, lowest(S.HpPercent)),
                        damage(lv(level, 1.4, 0.2), area=aoe(2.0)),
                        add(negative("DebuffDefenceStatus", "Sunder", 4, PercentDecrease=lv(level, 0.1, 0.05))),
                        delay=0.3))


def volley(level):
    """Arrows at random enemies, harder on the wounded; the archer drinks from the wounds."""
    return active(lv(level, 7, -0.5),
                  group(target(T.Enemies, lv(level, 2, 1), condition("RandomTargetCondition")),
                        damage(lv(level, 0.9, 0.15), HaveBonusDamage=True,
                               ListBonusDamage=bonus_rows((0.3, 0.5), (0.6, 0.2))),
                        obj("LifeStealInstance", Percent=lv(level, 0.1, 0.05)),
                        projectile=15))


def shield_wall(level):
    """Raises a shield, hardens and draws the enemies' attacks."""
    return active(lv(level, 10, -1),
                  group(me(),
                        add(shield(level),
                            status("BuffDefenceStatus", "Fortify", 6, PercentIncrease=lv(level, 0.2, 0.1)),
                            status("TauntStatus", "Taunt", lv(level, 3, 0.5), AttractTarget=T.Enemies))))


def healing_light(level):
    """Heals the two weakest allies, more for each fallen one, and washes off their debuffs."""
    return active(lv(level, 9, -0.5),
                  group(target(T.Alliance, 2, lowest(S.HpPercent)),
                        obj("HealInstance", HealPercent=lv(level, 1.2, 0.3), SourceStat=SourceStat.Self,
                            TypeStat=S.Attack, HaveCountFallenAllies=True, PercentIncrease=0.15),
                        add(status("HpRecoveryStatus", "Renew", 5, PercentHp=lv(level, 0.02, 0.01), TypeStat=S.MaxHp,
                                   PerTime=1.0)),
                        obj("RemoveStatusInstance", StatusBehavior=Behavior.Negative),
                        projectile=10))


def stun_slam(level):
    """Slams the strongest enemy, stunning it and knocking it back."""
    return active(lv(level, 10, -1),
                  group(target(T.Enemies, 1, highest(S.Attack)),
                        damage(lv(level, 1.6, 0.2)),
                        add(stun(level)),
                        obj("ForceMoveInstance", MoveTime=0.4),
                        delay=0.4))


def chain_bolt(level):
    """Lightning that hops between enemies and silences each one hit."""
    return active(lv(level, 8, -0.5),
                  group(target(T.Enemies, 1, lowest(S.Defence)),
                        obj("BounceInstance", PercentDamage=lv(level, 0.8, 0.1), Critical=0.05, CriticalDamage=0.2,
                            TotalBounce=lv(level, 2, 1), HaveAddStatus=True,
                            ListStatus=[negative("SilencedStatus", "Silence", 2, comps=("CantPlaySkill",))],
                            HaveBonusDamage=True, ListBonusDamage=bonus_rows((0.5, 0.25)), ProjectileSpeed=18.0)))


def war_cry(level):
    """Rouses the whole team and speeds up their next skills."""
    return active(lv(level, 12, -1),
                  group(target(T.Alliance, 5),
                        add(status("BuffAttackStatus", "Rage", 6, PercentIncrease=lv(level, 0.1, 0.05)),
                            status("BuffSpeedAtkStatus", "Haste", 6, PercentIncrease=lv(level, 0.1, 0.05),
                                   conditions=[condition("ActiveSkillCondition", TeamActiveSkill=T.Enemies)]),
                            status("BuffCriticalStatus", "Focus", 6, PercentIncrease=lv(level, 0.05, 0.05)),
                            status("BuffCriticalDamageStatus", "Ferocity", 6, PercentIncrease=lv(level, 0.2, 0.1))),
                        obj("ReduceCooldownInstance", SecondsReduce=lv(level, 1, 0.5))))


def curse(level):
    """Weakens the enemies closest to their next skill in every way, and spoils their healing."""
    return active(lv(level, 11, -1),
                  group(target(T.Enemies, 2, condition("LowestCooldownCondition")),
                        add(negative("DebuffAttackStatus", "Weaken", 5, PercentDecrease=lv(level, 0.1, 0.05)),
                            negative("DebuffSpeedAtkStatus", "Slow", 5, PercentDecrease=lv(level, 0.15, 0.05)),
                            negative("DebuffMaxHpStatus", "Wither", 5, PercentDecrease=lv(level, 0.05, 0.05)),
                            negative("DebuffCriticalStatus", "Blind", 5, PercentDecrease=lv(level, 0.05, 0.05)),
                            negative("DebuffCriticalDamageStatus", "Dull", 5, PercentDecrease=lv(level, 0.2, 0.1)),
                            negative("NullifyHealStatus", "Rot", 5, PercentNullify=lv(level, 0.3, 0.2))),
                        projectile=12))


def execute(level):
    """A blow by the target's own hit points at the weakest enemy, which also marks it: three marks
    and it falls."""
    return active(lv(level, 9, -0.5),
                  group(target(T.Enemies, 1, lowest(S.CurrentHp)),
                        obj("DealTrueDamageInstance", PercentMaxHp=lv(level, 0.08, 0.02), SourceStat=SourceStat.Target,
                            TypeStat=S.MaxHp),
                        delay=0.2),
                  group(target(T.SameTarget, 1),
                        add(negative("MarkStatus", "Doom", 10, TotalMark=3,
                                     conditions=[condition("CountMarkCondition", TotalMark=3)],
                                     GroupInstance=group(target(T.SameTarget, 1), obj("ForceDeadInstance"),
                                                         index=9)))))


def overload(level):
    """Burns own life for power: stronger now, and every later cast adds a blast at the sturdiest
    enemy."""
    return active(lv(level, 12, -1),
                  group(me(),
                        obj("SacrificeMaxHpInstance", PercentMaxHp=0.1),
                        obj("ModifyStatInstance", ListBonusStat=[bonus_stat(S.Attack, lv(level, 0.1, 0.05)),
                                                                 bonus_stat(S.Critical, 0.05)]),
                        obj("PowerUpInstance",
                            AddGroupInstance=group(target(T.Enemies, 1, highest(S.MaxHp)),
                                                   damage(lv(level, 0.5, 0.1)), index=7))))


def poison_cloud(level):
    """A cloud on the toughest enemy that keeps burning everyone near it."""
    area = aoe(2.5, shape=AOEType.Square)
    return active(lv(level, 10, -0.5),
                  group(target(T.Enemies, 1, highest(S.Defence)),
                        add(negative("BuffDpsAoeStatus", "Miasma", 5, PercentDamage=lv(level, 0.15, 0.05),
                                     SourceStat=SourceStat.Self, TypeStat=S.Attack, PerTime=1.0, Aoe=area,
                                     LifeSteal=plain(Percent=0.2)),
                            negative("DpsStatus", "Poison", 6, PercentDamage=lv(level, 0.1, 0.05),
                                     SourceStat=SourceStat.Self, TypeStat=S.Attack, PerTime=1.5),
                            area=aoe(2.0)),
                        projectile=10))


def enthrall(level):
    """Bewitches a sundered enemy: it turns, drops its weapon and cannot move."""
    return active(lv(level, 12, -1),
                  group(target(T.Enemies, 1, condition("HaveStatusCondition", StatusId="Sunder")),
                        add(negative("CharmedStatus", "Charm", lv(level, 2, 0.5)),
                            negative("DisarmStatus", "Disarm", 3, comps=("CantAttack",)),
                            negative("ImmobileStatus", "Root", 3, comps=("CantMove",))),
                        delay=0.2),
                  group(target(T.Enemies, 1, condition("RandomTargetCondition")),
                        add(negative("DisableStatus", "Freeze", lv(level, 1, 0.5),
                                     comps=("CantMove", "CantAttack", "CantPlaySkill")))))


def spirit_form(level):
    """Leaves the body for a while: untouchable, unseen, feeding on its spells and returning harm."""
    return active(lv(level, 14, -1),
                  group(me(),
                        add(status("TranformStatus", "SpiritForm", 4),
                            status("InvincibleStatus", "Ethereal", lv(level, 2, 0.5), comps=("NoTakeDamage",)),
                            status("NonTargetableStatus", "Veil", 3, comps=("CantBeTarget",)),
                            status("SpellLifeStealStatus", "Siphon", 6, PercentLifeSteal=lv(level, 0.15, 0.05)),
                            status("ReflectDamageStatus", "Mirror", 6, PercentReflect=lv(level, 0.2, 0.1),
                                   IsReflectAllTeam=level >= 3,
                                   conditions=[condition("BeAttackedCondition"),
                                               condition("OnHitCondition", TotalHit=2)]))))


def soul_link(level):
    """Binds the sturdiest ally to share and shoulder the team's harm, and steels it against control."""
    return active(lv(level, 12, -1),
                  group(target(T.Alliance, 2, lowest(S.HpPercent)),
                        add(status("LinkShareDamageStatus", "SoulLink", 8, PercentDamageMain=0.6,
                                   PercentDamageSup=0.4,
                                   ConditionTarget=target(T.Alliance, 1, highest(S.MaxHp))),
                            status("ProtectionStatus", "Guardian", 8, PercentDamageShare=lv(level, 0.2, 0.1)))),
                  group(target(T.Alliance, 1, highest(S.MaxHp)),
                        add(immune(level))))


def hex(level, race=Race.Human):
    """Curses an enemy not yet hexed to take more from one race and from lingering harm, drains it,
    and feeds the caster's strength on its own hit points."""
    return active(lv(level, 11, -1),
                  group(target(T.Enemies, 1, condition("DontHaveStatusCondition", StatusId="Hex")),
                        add(negative("ReceiveDamageByRaceStatus", "Hex", 6, Percent=lv(level, 0.15, 0.05),
                                     RaceCharacter=race),
                            negative("ReceiveDamageBySkillType", "Exposed", 6, BonusPercent=lv(level, 0.2, 0.1),
                                     BehaviorSkillType=BehaviorSkill.DoT),
                            negative("HpDrainStatus", "Drain", 4, PercentHp=lv(level, 0.02, 0.01)))),
                  group(me(),
                        add(status("BuffAtkBaseHPStatus", "BloodPact", 6, PercentIncrease=lv(level, 0.02, 0.01)))))


def time_warp(level):
    """Winds back the clock of the ally furthest from its skill and bolsters it."""
    return active(lv(level, 15, -1),
                  group(target(T.Alliance, 1, highest(S.Cooldown)),
                        obj("ResetCooldownInstance"),
                        add(status("BuffMaxHpStatus", "Vigor", 8, PercentIncrease=lv(level, 0.1, 0.05)))))


def titan_smash(level):
    """A boss's cone-shaped smash that stuns, and a fury that may strike again."""
    fury = group(target(T.Enemies, 2, condition("RandomTargetCondition")), damage(0.8), index=5)
    return active(lv(level, 9, -1),
                  group(target(T.Enemies, 1, highest(S.Attack)),
                        damage(lv(level, 2.0, 0.3), area=aoe(3.0, shape=AOEType.Cone)),
                        add(stun(level)),
                        delay=0.5),
                  group(me(),
                        add(status("PROCChangeStatus", "Fury", 10, PercentRandom=0.3, ListGroupInstance=[fury]))))


ACTIVE = {f.__name__: f for f in (cleave, volley, shield_wall, healing_light, stun_slam, chain_bolt, war_cry,
                                  curse, execute, overload, poison_cloud, enthrall, spirit_form, soul_link, hex,
                                  time_warp, titan_smash)}


# ---- passive designs ----

def opening_guard(level):
    """Starts every fight behind a shield."""
    return passive(trigger("TriggerStartBattle"), group(me(), add(shield(level, duration=8))))


def retaliate(level):
    """Every third hit taken strikes back at the attacker."""
    return passive(trigger("TriggerBeHit", EachBeHit=3),
                   group(target(T.Attacker, 1), damage(lv(level, 0.8, 0.2))))


def bloodlust(level):
    """Each kill sharpens the blade, up to three times."""
    return passive(trigger("TriggerKillEnemy", max_stack=3, EachKill=1),
                   group(me(), add(status("BuffAttackStatus", "Bloodlust", 10, PercentIncrease=lv(level, 0.1, 0.05),
                                          conditions=[condition("OnKillBySelfCondition"),
                                                      condition("OnKillByTeamCondition"),
                                                      condition("KillBySkillCondition")]))))


def unbreakable(level):
    """Shrugs off control once caught in it."""
    return passive(trigger("TriggerBeCc", TargetType=T.Self),
                   group(me(), obj("RemoveStatusInstance", StatusBehavior=Behavior.Negative), add(immune(level))))


def last_stand(level):
    """Near death, refuses to fall and blows up."""
    blast = group(target(T.Enemies, 3), obj("SelfDestructInstance", BaseDamage=lv(level, 2.0, 0.5),
                                             SourceStat=SourceStat.Self, TypeStat=S.MaxHp, HaveBonusDamage=True,
                                             ListBonusDamage=bonus_rows((0.2, 0.5)), MaximumDamage=5000.0),
                  index=8)
    return passive(trigger("TriggerBellowHp", max_stack=1, TargetType=T.Self, MarkHp=0.25),
                   group(me(), add(status("UnDeadStatus", "LastStand", 3, GroupInstance=blast,
                                          conditions=[condition("DeadMemberCondition", TeamId=IdTeam.Player,
                                                                EachMember=1),
                                                      condition("ConditionTotalMemberLive", TeamId=IdTeam.Enemy,
                                                                EachMember=2)]))))


def combo(level):
    """Every fourth attack lands a heavy, critical-prone blow."""
    return passive(trigger("TriggerAttack", EachAttack=4),
                   group(target(T.Enemies, 1, lowest(S.HpPercent)),
                         damage(lv(level, 1.2, 0.2), Critical=0.2, CriticalDamage=0.5)))


def avenger(level):
    """Each fallen ally sharpens the eye."""
    return passive(trigger("TriggerCharacterDie", max_stack=4, Each=1, TargetType=T.Alliance),
                   group(me(), add(status("BuffCriticalStatus", "Vengeance", 15, PercentIncrease=lv(level, 0.05, 0.05)))))


def inspired(level):
    """A blessing received also mends."""
    return passive(trigger("TriggerReceiveBuff", TargetType=T.Self, StatusType=Behavior.Positive),
                   group(me(), add(status("HpRecoveryStatus", "Inspired", 4, PercentHp=lv(level, 0.01, 0.01),
                                          TypeStat=S.MaxHp, PerTime=1.0))))


def thorns(level):
    """Harm taken grows thorns that return part of it."""
    return passive(trigger("TriggerReceiveDamage", max_stack=1),
                   group(me(), add(status("ReflectDamageStatus", "Thorns", 3, PercentReflect=lv(level, 0.1, 0.05)))))


def cleanse(level):
    """Under a debuff, washes it off."""
    return passive(trigger("TriggerUnderNegativeStatus", max_stack=1),
                   group(me(), obj("RemoveStatusInstance", StatusBehavior=Behavior.Negative),
                         obj("HealInstance", HealPercent=lv(level, 0.3, 0.1), SourceStat=SourceStat.Self,
                             TypeStat=S.Attack)))


def second_wind(level):
    """A skill that kills no one comes back sooner."""
    return passive(trigger("TriggerActiveSkillWithoutKill"),
                   group(me(), obj("ReduceCooldownInstance", SecondsReduce=lv(level, 1.5, 0.5))))


def precision(level):
    """A critical hit also feeds on the weakest enemy."""
    return passive(trigger("TriggerAttackCritical"),
                   group(target(T.Enemies, 1, lowest(S.HpPercent)), damage(lv(level, 0.5, 0.1)),
                         obj("LifeStealInstance", Percent=0.3)))


def martyr(level):
    """The fight's first death heals the whole team."""
    return passive(trigger("TriggerFirstDeath"),
                   group(target(T.Alliance, 5),
                         obj("HealInstance", HealPercent=lv(level, 1.0, 0.3), SourceStat=SourceStat.Self,
                             TypeStat=S.Attack, HaveAoe=True, Aoe=aoe(4.0, side=T.Alliance))))


def endurance(level):
    """Every ten seconds of fighting hardens."""
    return passive(trigger("TriggerCombatTime", max_stack=5, AfterTime=10),
                   group(me(), add(status("BuffDefenceStatus", "Endurance", 10, PercentIncrease=lv(level, 0.05, 0.05))),
                         obj("ModifyStatInstance", ListBonusStat=[bonus_stat(S.Defence, 0.02)])))


def finisher(level):
    """Attacking a nearly dead enemy finishes it off with true damage."""
    return passive(trigger("TriggerAttackEnemyBelowHp", BelowHp=lv(level, 0.2, 0.05)),
                   group(target(T.Enemies, 1, lowest(S.HpPercent)),
                         obj("DealTrueDamageInstance", PercentMaxHp=lv(level, 0.5, 0.25), SourceStat=SourceStat.Self,
                             TypeStat=S.Attack)))


def pain_to_power(level):
    """Every fifth of life lost turns into strength."""
    return passive(trigger("TriggerLostHp", max_stack=4, EachHpLost=0.2),
                   group(me(), add(status("BuffAtkBaseHPStatus", "Wrath", 20, PercentIncrease=lv(level, 0.02, 0.01),
                                          conditions=[condition("AmountStatCondition", StatType=S.HpPercent,
                                                                Value=0.5)]))))


def exploit(level):
    """Hits harder for each debuff on an enemy it attacks."""
    return passive(trigger("TriggerAttackEnemyNegativeStatus"),
                   group(target(T.Enemies, 1, lowest(S.HpPercent)),
                         damage(lv(level, 0.4, 0.1), BonusDamagePerDebuff=lv(level, 0.1, 0.05))))


def outnumbered(level):
    """Facing a larger team, grows tougher and faster."""
    return passive(trigger("TriggerCompareTotalMember", TeamHigherCharacter=T.Enemies),
                   group(me(), add(status("BuffMaxHpStatus", "Defiance", 10, PercentIncrease=lv(level, 0.1, 0.05)),
                                   status("BuffSpeedAtkStatus", "Adrenaline", 10, PercentIncrease=0.1))))


def lone_survivor(level):
    """When one enemy remains, every hit cuts deeper."""
    return passive(trigger("TriggerTotalEnemyRemain", TotalEnemy=1),
                   group(me(), add(status("BuffCriticalDamageStatus", "Killer", 30,
                                          PercentIncrease=lv(level, 0.3, 0.2)))))


def rally(level):
    """An ally's skill rallies another ally to its own sooner."""
    return passive(trigger("TriggerActiveSkill", TargetType=T.Alliance),
                   group(target(T.Alliance, 1, condition("RandomTargetCondition")),
                         obj("ReduceCooldownInstance", SecondsReduce=lv(level, 0.5, 0.25))))


PASSIVE = {f.__name__: f for f in (opening_guard, retaliate, bloodlust, unbreakable, last_stand, combo, avenger,
                                   inspired, thorns, cleanse, second_wind, precision, martyr, endurance, finisher,
                                   pain_to_power, exploit, outnumbered, lone_survivor, rally)}
