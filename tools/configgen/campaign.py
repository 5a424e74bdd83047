"""Campaign, tower and dungeon tables: the world map, areas, towers, the daily dungeon, fast rewards
and the seven-day login."""

from common import reward, rows

# Each area's environment key: the environment id, its colour group and the spawn type (0: a streamed
# road), joined by "-".
AREAS = {1: "ENV_FOREST-0-0", 2: "ENV_DESERT-1-0"}
FIGHT_GROUNDS = {-1: "ENV_DESERT-1-0", -2: "ENV_FOREST-0-0", -3: "ENV_FOREST-0-0", -4: "ENV_DESERT-1-0",
                 -5: "ENV_FOREST-0-0"}
STAGES_PER_AREA = 10
BOSS_STAGES = (5, 10)  # stages with a boss cinematic (1: meteors) and a boss marker


def idle_team(area, stage):
    """The endless idle fight: hero id and level per slot; an empty entry is an empty slot."""
    level = (area - 1) * 20 + stage * 2
    if area == 1:
        return f"CB01-{level};CM01-{level};;CH02-{level};CB02-{level}"
    return f"EB01-{level};CM02-{level};CI01-{level};EM01-{level};CT01-{level}"


def boss_team(area, stage):
    """The stage's boss fight: id, level, star, scale; the first entry is the main enemy."""
    level = (area - 1) * 20 + stage * 2 + 2
    if stage in BOSS_STAGES:
        boss = "LB01" if area == 1 else "LM01"
        return f"{boss}-{level + 3}-3-1.5;EB01-{level}-2-1;CM01-{level}-1-1;CB02-{level}-1-1"
    main = "EB01" if area == 1 else "EM01"
    return f"{main}-{level}-2-1.2;CB01-{level}-1-1;CH02-{level}-1-1"


def stage_rows():
    out = []
    for area in AREAS:
        for stage in range(1, STAGES_PER_AREA + 1):
            idle = reward(("CUR1", 2 * area + stage), ("CUR3", area + stage // 4), ("CUR6", area))
            boss = reward(("CUR1", 200 * stage * area), ("CUR2", 10 * area))
            cinematic = 1 if stage in BOSS_STAGES else 0
            out.append((area * 1000 + stage, idle_team(area, stage), boss_team(area, stage), idle,
                        boss, cinematic))
    return out


STAGE_IDS = [row[0] for row in stage_rows()]

# Floors of each tower: the general tower "all" and the three race towers.
TOWER_FLOORS = {"all": 5, "human": 3, "beast": 3, "machine": 3}
TOWER_LEADERS = {"all": "LT01", "human": "EH01", "beast": "EB01", "machine": "EM01"}


def tower_rows():
    out = []
    for tower, floors in TOWER_FLOORS.items():
        for floor in range(1, floors + 1):
            level = 10 + 8 * floor
            enemy = (f"{TOWER_LEADERS[tower]}-{level + 2}-{min(2 + floor, 7)}-1.3;CH01-{level}-2-1;"
                     f"CB01-{level}-2-1;CM01-{level}-2-1")
            out.append((f"{tower}-{floor}", enemy, reward(("CUR2", 20 * floor), ("CUR1", 500 * floor))))
    return out


# Dungeon bosses, one per race; their skills are "<id>-A1" and "<id>-P1".
DUNGEON_BOSSES = [("DB01", "Human"), ("DB02", "Beast"), ("DB03", "Machine")]
DUNGEON_BOSS_LEVELS = 10
# Sunday first; its list names every boss.
DUNGEON_WEEK = ["DB01;DB02;DB03", "DB01", "DB02", "DB03", "DB01", "DB02", "DB03"]


def dungeon_boss_rows():
    out = []
    for boss_id, race in DUNGEON_BOSSES:
        out.append((boss_id, race, f"{boss_id}-A1", f"{boss_id}-P1", 2.0, 50000, 0.0, 300, 40.0, 15.0,
                    0.1, 1.5, 2.5, 6, 2.0, 1.2, 0.6, 2.5, -1, 5, 120, "Blunt", "Special", "Male"))
    return out


TABLES = {
    "WorldMapConfig": rows(
        "id listFollowerId listFollowerIdBoss idleReward bossReward typeCinematic", *stage_rows()),

    # The towers (-1 all, -2 human, -3 beast, -4 machine) and the dungeon (-5) fight on the
    # campaign's grounds.
    "EnvironmentConfig": rows("area environmentId", *AREAS.items(), *FIGHT_GROUNDS.items()),

    "TowerConfig": rows("id enemy reward", *tower_rows()),

    # Days open: 0 is Sunday; every tower opens on Sundays.
    "OpenTowerConfig": rows(
        "type dayOpen",
        ("all", "0;1;2;3;4;5;6"),
        ("human", "0;1;4"),
        ("beast", "0;2;5"),
        ("machine", "0;3;6")),

    "DungeonDateConfig": rows("date boss", *enumerate(DUNGEON_WEEK)),

    "DungeonBossConfig": rows(
        "bossId race skillId passiveSkillId size maxHp hpGrowth attack attackGrowth defenseGrowth "
        "critical criticalDamage speedRun distanceAttack delayAttack attackTime attackDealDmgTime "
        "skillTime projectileSpeed star defence attackType skillType sex",
        *dungeon_boss_rows(),
        enums={"race": "RaceCharacterType", "attackType": "TypeAttack", "skillType": "TypeAttack",
               "sex": "Sex"}),

    "DungeonRewardConfig": rows(
        "bossLevel heal rewardDungeon",
        *[(level, 40000 + 20000 * level, reward(("CUR9", 10 * level), ("CUR1", 1000 * level)))
          for level in range(1, DUNGEON_BOSS_LEVELS + 1)]),

    "DungeonConstant": rows("atkConstant defConstant", (100.0, 100.0)),

    # Row n prices the fast reward taken after n others that day; the first is free.
    "FastRewardConfig": rows(
        "times cost",
        *[(n + 1, f"CUR2-{price}") for n, price in enumerate([0, 50, 80, 100, 150, 200])]),

    "SevenDaysLoginConfig": rows(
        "day reward",
        (1, reward(("CUR1", 5000))),
        (2, reward(("CUR12", 2))),
        (3, reward(("CUR2", 100))),
        (4, reward(("IDLE_GOLD_2H", 2))),
        (5, reward(("CUR6", 1000))),
        (6, reward(("CARD_ELITE", 1))),
        (7, reward(("CARD_LH01", 30)))),
}


def skill_ids():
    for boss_id, _ in DUNGEON_BOSSES:
        yield f"{boss_id}-A1", "active", f"dungeon boss {boss_id}"
        yield f"{boss_id}-P1", "passive", f"dungeon boss {boss_id}"
