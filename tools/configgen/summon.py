"""Summoning and bounty tables: summon costs, rates and count rewards, the drop tables the server
draws from, the bounty board and the feature constants."""

from common import reward, rows
from heroes import HEROES

# Summon types in their order: Normal 0, Friend 1, TimeLimit 2 (row n of GachaCost is type n).
# Stars of the summon results, star 1 to 5; each column sums to 1.
STAR_WEIGHTS = [
    # star normal friend timeLimit
    (1, 0.5, 0.6, 0.3),
    (2, 0.3, 0.3, 0.35),
    (3, 0.15, 0.09, 0.25),
    (4, 0.045, 0.01, 0.08),
    (5, 0.005, 0.0, 0.02),
]


def drop_rows(prefix, rarities):
    out = []
    n = 1
    for hero_id, rarity, *_ in HEROES:
        if rarity in rarities:
            star = {"Common": 1, "Elite": 2, "Legendary": 3}[rarity]
            weight = {"Common": 100, "Elite": 20, "Legendary": 2}[rarity]
            out.append((f"{prefix}{n:02d}", hero_id, star, weight))
            n += 1
    return out


def wishlist_rows():
    races = ["Human", "Beast", "Machine", "Immortal", "Transcended"]
    return [(race, ";".join(h[0] for h in HEROES if h[2] == race and h[1] != "Common")) for race in races]


TABLES = {
    "GachaCost": rows(
        "id item1 item10",
        ("normal", "CUR12-1;CUR2-300", "CUR12-10;CUR2-2700"),
        ("friend", "CUR10-20", "CUR10-200"),
        ("timeLimit", "CUR2-400", "CUR2-3600")),

    "GachaConstant": rows("wishlistWeight rewardRetire priceReset", (50, "CUR8-10", "CUR2-50")),

    "GachaReward": rows(
        "times require item",
        (1, 10, reward(("CUR2", 100))),
        (2, 30, reward(("CUR12", 3))),
        (3, 60, reward(("CARD_ELITE", 1)))),

    "NormalDropRate": rows("id characterId star charWeight", *drop_rows("N", ("Common", "Elite", "Legendary"))),

    "GachaRewardLoop": rows(
        "times require item",
        (1, 100, reward(("CUR12", 2))),
        (2, 150, reward(("CUR2", 200)))),

    "StarWeight": rows("star normal friend timeLimit", *STAR_WEIGHTS),

    "FriendDropRate": rows("id characterId star charWeight", *drop_rows("F", ("Common", "Elite"))),

    "WishlistDefault": rows("race data", *wishlist_rows(), enums={"race": "RaceCharacterType"}),

    # Two quest kinds per quest level; bonus races are "human", "beast" or "machine" with a count.
    "BountyConfig": rows(
        "id level requireNumberOfHero reward bonusRaceRequire bonusStarsRequire durationMinutes",
        (1, 1, 1, reward(("CUR1", 2000)), "", "", 30),
        (2, 1, 1, reward(("CUR6", 200)), "human-1", "", 30),
        (3, 2, 2, reward(("CUR1", 5000)), "beast-1", "", 60),
        (4, 2, 2, reward(("CUR12", 1)), "", "2-1", 60),
        (5, 3, 3, reward(("CUR2", 30)), "machine-1", "3-1", 120),
        (6, 3, 3, reward(("IDLE_GOLD_2H", 2)), "human-1;beast-1", "", 120),
        (7, 4, 4, reward(("CUR2", 60)), "machine-2", "3-2", 240),
        (8, 4, 4, reward(("CARD_COMMON", 2)), "", "4-1", 240),
        (9, 5, 5, reward(("CUR2", 120)), "human-1;beast-1;machine-1", "4-2", 480),
        (10, 5, 5, reward(("CARD_ELITE", 1)), "", "5-1", 480)),

    "FeatureConstant": rows(
        "bountyRefreshCost totemCooldownMinute resetHeroCost libraryReward profileRenameCost",
        ("CUR2-20", 60, "CUR2-50", "CUR2-10", "CUR2-200")),

    "BountyBoardLevel": rows(
        "boardLevel requireNumberOfDailyQuest rateQuestLv1 rateQuestLv2 rateQuestLv3 rateQuestLv4 "
        "rateQuestLv5",
        (1, 10, 0.6, 0.3, 0.1, 0.0, 0.0),
        (2, 30, 0.4, 0.3, 0.2, 0.1, 0.0),
        (3, 60, 0.2, 0.3, 0.25, 0.15, 0.1)),
}
