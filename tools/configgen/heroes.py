"""Hero and account tables: heroes, the main character, levels, stars, team buffs, totem slots and
the main character's colours."""

from common import rows

# Hero configuration ids: rarity letter (C, E, L), race letter (H, B, M, I, T), two digits.
# Each hero's skills in the skill document are "<id>-A<level>" and "<id>-P<level>".
#        id      rarity       race           role      attack    skill     sex       size
HEROES = [
    ("CH01", "Common", "Human", "melee", "Slash", "Physic", "Male", 1.0),        # town guard
    ("CH02", "Common", "Human", "ranged", "Pierce", "Physic", "Female", 1.0),    # scout archer
    ("CB01", "Common", "Beast", "melee", "Slash", "Physic", "Male", 1.1),        # wolf raider
    ("CB02", "Common", "Beast", "ranged", "Pierce", "Physic", "Female", 0.9),    # thorn spitter
    ("CM01", "Common", "Machine", "tank", "Blunt", "Physic", "Male", 1.1),       # iron sentry
    ("CM02", "Common", "Machine", "ranged", "Pierce", "Special", "Female", 1.0), # bolt turret
    ("CI01", "Common", "Immortal", "caster", "Magic", "Magic", "Female", 1.0),   # lantern wisp
    ("CT01", "Common", "Transcended", "melee", "Slash", "Magic", "Male", 1.0),   # ember monk
    ("EH01", "Elite", "Human", "tank", "Blunt", "Physic", "Male", 1.1),          # shield captain
    ("EB01", "Elite", "Beast", "melee", "Slash", "Physic", "Male", 1.2),         # tusk chieftain
    ("EM01", "Elite", "Machine", "ranged", "Pierce", "Special", "Female", 1.0),  # gear sniper
    ("EI01", "Elite", "Immortal", "caster", "Magic", "Magic", "Female", 1.0),    # grave singer
    ("ET01", "Elite", "Transcended", "ranged", "Magic", "Effect", "Female", 1.0),# star reader
    ("LH01", "Legendary", "Human", "melee", "Slash", "Physic", "Male", 1.1),     # lord marshal
    ("LB01", "Legendary", "Beast", "tank", "Blunt", "Physic", "Male", 1.3),      # mountain bear
    ("LM01", "Legendary", "Machine", "caster", "Magic", "Special", "Female", 1.0),  # core engine
    ("LI01", "Legendary", "Immortal", "caster", "Magic", "Magic", "Male", 1.1),  # lich king
    ("LT01", "Legendary", "Transcended", "melee", "Slash", "Effect", "Female", 1.0),  # dawn blade
]

# Base stats and growth by rarity: hp, hpGrowth, attack, attackGrowth, defence, defenceGrowth.
RARITY_STATS = {
    "Common": (800, 40, 80, 6, 40, 3),
    "Elite": (1000, 50, 100, 8, 50, 4),
    "Legendary": (1300, 65, 130, 10, 65, 5),
}

# Per role: factors on hp, attack, defence; critical, criticalDamage, speedRun, distanceAttack
# (-1: ranged, unlimited reach), delayAttack, attackTime, attackDealDmgTime, skillTime,
# projectileSpeed.
ROLES = {
    "melee": (1.0, 1.1, 1.0, 0.10, 1.5, 3.5, 4, 1.2, 0.8, 0.40, 1.5, -1),
    "tank": (1.4, 0.8, 1.5, 0.05, 1.5, 3.0, 4, 1.5, 1.0, 0.50, 1.6, -1),
    "ranged": (0.8, 1.2, 0.7, 0.15, 1.6, 3.5, -1, 1.1, 0.8, 0.45, 1.4, 15),
    "caster": (0.8, 1.3, 0.7, 0.08, 1.7, 3.2, -1, 1.4, 0.9, 0.50, 1.8, 12),
}

HERO_IDS = [h[0] for h in HEROES]


def follower_rows():
    out = []
    for hero_id, rarity, race, role, attack_type, skill_type, sex, size in HEROES:
        hp, hp_growth, attack, attack_growth, defence, defence_growth = RARITY_STATS[rarity]
        (f_hp, f_atk, f_def, crit, crit_damage, speed, distance, delay, attack_time, deal_time,
         skill_time, projectile) = ROLES[role]
        out.append((hero_id, rarity, race, f"{hero_id}-A1", f"{hero_id}-P1", size,
                    int(hp * f_hp), hp_growth, int(attack * f_atk), attack_growth,
                    int(defence * f_def), defence_growth, crit, crit_damage, speed, distance, delay,
                    attack_time, deal_time, skill_time, projectile, attack_type, skill_type, sex))
    return out


HIGHEST_HERO_LEVEL = 100
HIGHEST_ACCOUNT_LEVEL = 30
STAR_LEVEL_LIMITS = [20, 30, 40, 50, 60, 70, 80, 90, 100, 100]  # star 1 to 10
RACE_POINTS = [10, 20, 40, 70, 110, 160, 220, 290, 370, 460]    # star 1 to 10

# Skill levels rise at these hero levels (skill level 1 from level 1, 2 from 20, 3 from 40).
LEVEL_ACTIVE_SKILL = "1;20;40"
LEVEL_PASSIVE_SKILL = "1;30"

SKIN_COLORS = [("SKIN01", "F2D3B8"), ("SKIN02", "C98E62"), ("SKIN03", "7A4B2E")]
EYE_COLORS = [("EYE01", "3B6EA5"), ("EYE02", "4F8A3C"), ("EYE03", "6B4226"), ("EYE04", "8C8C8C")]
HAIR_COLORS = [("HAIR01", "1E1B18"), ("HAIR02", "6E3B1F"), ("HAIR03", "D9B56C"), ("HAIR04", "B23A2C"),
               ("HAIR05", "E8E8E8")]
# The seven tattoo colours of each skin preset ("TC001" to "TC007"), darker on darker skin.
TATTOO_COLORS = ["2B4C7E", "7E2B2B", "2B7E4C", "5E2B7E", "7E6A2B", "1A1A1A", "B0B0B0"]


def shade(color, factor):
    """The colour with each channel scaled by `factor`, as six hexadecimal digits."""
    channels = [int(color[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join(f"{round(c * factor):02X}" for c in channels)


def tattoo_rows():
    out = []
    for skin_index, (skin_id, _) in enumerate(SKIN_COLORS):
        for i, color in enumerate(TATTOO_COLORS):
            tattoo_id = f"TC00{i + 1}"
            out.append((f"{tattoo_id}-{skin_id}", tattoo_id, skin_id, shade(color, 1 - 0.2 * skin_index)))
    return out


TABLES = {
    "FollowerCharacter": rows(
        "followerId rarity race skillId passiveSkillId size maxHp hpGrowth attack attackGrowth "
        "defence defenceGrowth critical criticalDamage speedRun distanceAttack delayAttack attackTime "
        "attackDealDmgTime skillTime projectileSpeed attackType skillType sex",
        *follower_rows(),
        enums={"rarity": "RarityCharacter", "race": "RaceCharacterType", "attackType": "TypeAttack",
               "skillType": "TypeAttack", "sex": "Sex"}),

    "MainCharacter": rows(
        "maxHp hpGrowth attack attackGrowth defence defenceGrowth critical criticalDamage speedRun id",
        (1200, 60, 110, 9, 55, 4, 0.1, 1.5, 3.5, "main00")),

    "GameplayConfig": rows(
        "atkConstant defConstant hpConstant battleTime levelActiveSkill levelPassiveSkill "
        "defaultFollower defaultItem defaultEquipment atkCPModifier defCPModifier hpCPModifier "
        "buyLimitCharInventory defaultLimitChar maxLimitEquip defaultLimitEquip costLimitChar "
        "costLimitEquip",
        (200.0, 200.0, 200.0, 90.0, LEVEL_ACTIVE_SKILL, LEVEL_PASSIVE_SKILL, "CH01", "CUR1-1000",
         "W0101", 1.0, 0.8, 0.1, 10, 50, 200, 100, "CUR2-100-5", "CUR2-100-10")),

    "AccountConfig": rows(
        "level expNeed",
        *[(level, 100 + 60 * (level - 1) + 4 * (level - 1) ** 2)
          for level in range(1, HIGHEST_ACCOUNT_LEVEL + 1)]),

    # Row n is level n + 1; the cost of level 1 (from 0) is never charged.
    "LevelUpCost": rows(
        "level cost",
        *[(level, f"CUR1-{40 * level + 2 * level * level};CUR6-{10 * level}")
          for level in range(1, HIGHEST_HERO_LEVEL + 1)]),

    "LevelLimit": rows(
        "star maxLevel",
        *[(star, limit) for star, limit in enumerate(STAR_LEVEL_LIMITS, start=1)]),

    "StarLimit": rows(
        "rarity minStar maxStar",
        ("Common", 1, 5),
        ("Elite", 2, 7),
        ("Legendary", 3, 10),
        enums={"rarity": "RarityCharacter"}),

    # The upgrade to star s; materials of the same id at first, of the same race later.
    "StarUpgradeConfig": rows(
        "star typeRequire starRequire quantityRequire",
        (2, "SameId", 1, 1),
        (3, "SameId", 2, 2),
        (4, "SameRace", 3, 2),
        (5, "SameRace", 4, 2),
        (6, "SameRace", 5, 2),
        (7, "SameRace", 6, 3),
        (8, "SameRace", 7, 3),
        (9, "SameRace", 8, 3),
        (10, "SameRace", 9, 3),
        enums={"typeRequire": "StarUpgradeRequireType"}),

    # Immortal and Transcended heroes always ascend with copies of themselves.
    "SpecialStarUpgradeConfig": rows(
        "star typeRequire starRequire quantityRequire",
        *[(star, "SameId", star - 1, 1 if star < 6 else 2) for star in range(2, 11)],
        enums={"typeRequire": "StarUpgradeRequireType"}),

    "RacePoint": rows(
        "star point",
        *[(star, point) for star, point in enumerate(RACE_POINTS, start=1)]),

    # The Transcended rows come last: the team-buff popup numbers them by position minus 3.
    "TeamBuff": rows(
        "id totalHeroes condition stat",
        ("SAME_RACE_3", 3, "SameRace", "Attack-0.05;Defence-0.05"),
        ("SAME_RACE_4", 4, "SameRace", "Attack-0.08;Defence-0.08"),
        ("SAME_RACE_5", 5, "SameRace", "Attack-0.12;Defence-0.12;HpPercent-0.1"),
        ("FULL_HOUSE", 5, "FullHouse", "Attack-0.1;HpPercent-0.1"),
        ("TRANSCENDED_1", 1, "Transcended", "Critical-0.03"),
        ("TRANSCENDED_2", 2, "Transcended", "CriticalDamage-0.1"),
        enums={"condition": "TeamBuffCondition"}),

    "TotemSlotCost": rows(
        "slot totemPointRequire hardCurrencyRequire cooldown",
        (0, 0, 0, 3600),
        (1, 50, 100, 3600),
        (2, 100, 200, 7200),
        (3, 200, 400, 7200),
        (4, 400, 800, 14400)),

    "CustomizeColor": rows(
        "id type color",
        *[(cid, "SkinColor", color) for cid, color in SKIN_COLORS],
        *[(cid, "EyeColor", color) for cid, color in EYE_COLORS],
        *[(cid, "HairColor", color) for cid, color in HAIR_COLORS],
        enums={"type": "TypeCustomizeColor"}),

    "TattooColor": rows("id tattooColorId skinColorId color", *tattoo_rows()),
}


def skill_ids():
    """The skill-document ids these tables make the client look up: (id, kind, owner)."""
    active_levels = len(LEVEL_ACTIVE_SKILL.split(";"))
    passive_levels = len(LEVEL_PASSIVE_SKILL.split(";"))
    for hero_id in HERO_IDS:
        for level in range(1, active_levels + 1):
            yield f"{hero_id}-A{level}", "active", f"hero {hero_id}, skill level {level}"
        for level in range(1, passive_levels + 1):
            yield f"{hero_id}-P{level}", "passive", f"hero {hero_id}, skill level {level}"
